// The server class DSCPrincipal and the published methods of TSMPrincipal, with their parameter names
// (the wire contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/principal/uSMPrincipal.h"

void RegistrarSMPrincipal(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMPrincipal>(server, "TSMPrincipal")
        // Boarding-fee tickets
        .Method("VerificarEmissaoTaxaVirtual", &TSMPrincipal::VerificarEmissaoTaxaVirtual,
                {"pEmpresa", "pAgenciaEmbarque", "pAgenciaEmitente"})
        // Login and user sessions
        .Method("VerificaLogin", &TSMPrincipal::VerificaLogin, {"Usuario", "Senha"})
        .Method("VerificaLoginNew", &TSMPrincipal::VerificaLoginNew, {"pUsuario", "pSenha", "pMsg"})
        .Method("VerificaLoginNew2", &TSMPrincipal::VerificaLoginNew2, {"pUsuario", "pSenha", "pMsg", "Sessao"})
        .Method("VerificaLoginNew3", &TSMPrincipal::VerificaLoginNew3,
                {"pUsuario", "pSenha", "pVersao", "pMsg", "Sessao"})
        .Method("VerificaLoginTerminalSeccionamento", &TSMPrincipal::VerificaLoginTerminalSeccionamento,
                {"pUsuario", "pSenha", "pVersao", "pTerminal", "pNumeroHD", "pMsg", "Sessao"})
        .Method("VerificaLoginPermissao", &TSMPrincipal::VerificaLoginPermissao, {"pUsuario", "pSenha", "pPermissao"})
        .Method("VerificaLoginDadosAutorizacao", &TSMPrincipal::VerificaLoginDadosAutorizacao,
                {"pUsuario", "pAutorizadoPor"})
        .Method("ConsultarPermissoes", &TSMPrincipal::ConsultarPermissoes, {"pObjName"})
        .Method("ConfiguraSessao", &TSMPrincipal::ConfiguraSessao, {"Usuario"})
        .Method("ConfigurarSessaoTerminal", &TSMPrincipal::ConfigurarSessaoTerminal, {"Usuario", "Terminal"})
        .Method("ConfigurarSessaoFuncionario", &TSMPrincipal::ConfigurarSessaoFuncionario, {"CodigoSAT"})
        .Method("RegistrarSecaoUsuario", &TSMPrincipal::RegistrarSecaoUsuario,
                {"pUsuario_Id", "pTerminal", "pNumeroHD", "pMsg"})
        .Method("RegistrarSecaoUsuario_v2", &TSMPrincipal::RegistrarSecaoUsuario_v2,
                {"pUsuario_Id", "pTerminal", "pNumeroHD", "pMsg"})
        .Method("RemoverSecaoUsuario", &TSMPrincipal::RemoverSecaoUsuario, {"pUsuario_Id"})
        .Method("RemoverSecaoUsuario_v2", &TSMPrincipal::RemoverSecaoUsuario_v2, {"pUsuarioSecao_Id"})
        .Method("ExisteSecaoUsuario", &TSMPrincipal::ExisteSecaoUsuario, {"pUsuarioSecao_Id"})
        // Terminals
        .Method("RegistrarTerminal", &TSMPrincipal::RegistrarTerminal, {"pSeccionamento_Id", "pTerminal"})
        .Method("RegistrarTerminal_v2", &TSMPrincipal::RegistrarTerminal_v2, {"pSeccionamento_Id", "pTerminal", "pPdv"})
        .Method("RegistrarTerminal_v3", &TSMPrincipal::RegistrarTerminal_v3,
                {"pSeccionamento_Id", "pTerminal", "pNumeroHD", "pPdv"})
        .Method("RegistrarTerminal_v4", &TSMPrincipal::RegistrarTerminal_v4,
                {"pSeccionamento_Id", "pTerminal", "pNumeroHD", "pVersao", "pPdv"})
        .Method("VerificarConexaoDataSnap", &TSMPrincipal::VerificarConexaoDataSnap,
                {"pTerminal", "sIPCliente", "sIPServidor"})
        .Method("GravarTamanhoTela", &TSMPrincipal::GravarTamanhoTela,
                {"Seccionamento_Id", "Tamanho_Largura", "Tamanho_Altura", "Terminal_Nome"});
}
