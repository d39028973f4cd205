// The server class DSCUsuario and the published methods of TSMUsuario, with their parameter names
// (the wire contract with the point of sale). The providers dspPerfil, dspUsuario and dspPermissoes
// are reached through the provider calls of every module.
#include "host/ServerClasses.h"
#include "modules/usuario/uSMUsuario.h"

void RegistrarSMUsuario(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMUsuario>(server)
        // Permission checks
        .Method("VerificarPermissaoUsuarioPerfil", &TSMUsuario::VerificarPermissaoUsuarioPerfil,
                {"IdUser", "IdPerfil", "ObjName"})
        .Method("ExistePermissao", &TSMUsuario::ExistePermissao, {"ObjName", "IdUser"})
        .Method("AplicarPerfil", &TSMUsuario::AplicarPerfil, {"IdUser", "Perfil", "Modulo"})
        // Permission changes
        .Method("InserePermissaoPerfil", &TSMUsuario::InserePermissaoPerfil, {"IdUser", "ObjName"})
        .Method("InserePermissaoUsuario", &TSMUsuario::InserePermissaoUsuario,
                {"IdUser", "IdPerfil", "ObjName", "Usuario_Id"})
        .Method("DesativarPermissao", &TSMUsuario::DesativarPermissao, {"IdUser", "ObjName", "Usuario_Id"})
        .Method("DeletarPermissoes", &TSMUsuario::DeletarPermissoes, {"IdUser", "Modulo", "ObjName", "Usuario_Id"})
        .Method("GravarHistoricoPermissao", &TSMUsuario::GravarHistoricoPermissao,
                {"pUsuario", "pEntidade", "pAtributo", "pChave", "pOperacao", "pTipo", "pValor"})
        // Listings
        .Method("PermissoesExtrasHabilitadas", &TSMUsuario::PermissoesExtrasHabilitadas, {"IdUser", "ObjName"})
        .Method("PermissoesExtrasDesabilitadas", &TSMUsuario::PermissoesExtrasDesabilitadas, {"IdUser", "ObjName"})
        .Method("CarregarListagemPermissoes", &TSMUsuario::CarregarListagemPermissoes,
                {"Usuario_Id", "Perfil_Id", "SomentePerfis", "CEEM_Descricao", "MenuAcoes"})
        .Method("CarregarHistoricoPermissao", &TSMUsuario::CarregarHistoricoPermissao,
                {"User", "FiltroPermissao", "FiltroData"})
        .Method("CarregarPermissoes", &TSMUsuario::CarregarPermissoes, {"Filtro", "IdUser"})
        // Profiles, clones and agencies
        .Method("InserirPerfil", &TSMUsuario::InserirPerfil, {"Perfil", "Tipo"})
        .Method("AtualizarPerfil", &TSMUsuario::AtualizarPerfil, {"pLogin", "pPerfil_Id", "Usuario_Id"})
        .Method("AtualizarSeccionamento", &TSMUsuario::AtualizarSeccionamento, {"Login", "Seccionamento_Codigo"})
        .Method("PerfilSetText", &TSMUsuario::PerfilSetText, {"pId"})
        .Method("PerfilUsuarioSetText", &TSMUsuario::PerfilUsuarioSetText, {"pId"})
        .Method("ClonarPerfilUsuario", &TSMUsuario::ClonarPerfilUsuario,
                {"pIdOrigem", "pPerfilOrigem", "pIdDestino", "pPerfilDestino"})
        .Method("ClonarPerfilUsuario_v2", &TSMUsuario::ClonarPerfilUsuario_v2,
                {"pIdOrigem", "pPerfilOrigem", "pIdDestino", "pPerfilDestino", "pUsuario_Id"})
        // Passwords
        .Method("AtualizarSenhaUsuario", &TSMUsuario::AtualizarSenhaUsuario, {"Senha", "Login", "IdUser"})
        .Method("LogAlteracaoSenha", &TSMUsuario::LogAlteracaoSenha, {"Usuario_Id", "Usuario_Id_Alterador"})
        .Method("SenhaUsuario", &TSMUsuario::SenhaUsuario, {"IdUser", "Senha"})
        .Method("SenhaAnterior", &TSMUsuario::SenhaAnterior, {"IdUser", "Senha"})
        // Electronic-ticket series of a workstation
        .Method("BPe_VerificarSerie", &TSMUsuario::BPe_VerificarSerie, {"pUF", "pMAC", "Dados"});
}
