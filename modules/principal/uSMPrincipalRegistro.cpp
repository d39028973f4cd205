// The server class DSCPrincipal and the published methods of TSMPrincipal, with their parameter names
// (the wire contract with the point of sale).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "common/uClassLocalidade.h"
#include "modules/principal/uSMPrincipal.h"

#include <boost/json.hpp>

void RegistrarSMPrincipal(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMPrincipal>(server)
        // Boarding-fee tickets
        .Method("VerificarEmissaoTaxaVirtual", &TSMPrincipal::VerificarEmissaoTaxaVirtual,
                {"pEmpresa", "pAgenciaEmbarque", "pAgenciaEmitente"})
        // Reference look-ups
        .Method("Secc_Id", &TSMPrincipal::Secc_Id, {"Codigo"})
        .Method("Seccionamento_Id", &TSMPrincipal::Seccionamento_Id, {"Usuario"})
        .Method("Seccionamento_Id_Usuario", &TSMPrincipal::Seccionamento_Id_Usuario, {"Usuario"})
        .Method("Seccionamento_DataHora", &TSMPrincipal::Seccionamento_DataHora, {"Codigo"})
        .Method("SeccionamentoSimples", &TSMPrincipal::SeccionamentoSimples, {})
        .Method("RetornaGeoLocalizacaoSeccionamento", &TSMPrincipal::RetornaGeoLocalizacaoSeccionamento,
                {"pSeccionamento_Codigo", "pX", "pY"})
        .Method("CalcTipLin", &TSMPrincipal::CalcTipLin, {"Origem", "Destino"})
        .Method("ValidarSituacaoSeccionamento", &TSMPrincipal::ValidarSituacaoSeccionamento,
                {"pSeccionamento_Id", "pMsg"})
        .Method("ExisteEmpresaAgenciadoraNFSe", &TSMPrincipal::ExisteEmpresaAgenciadoraNFSe,
                {"pEmpresa_Codigo", "pSeccionamento_Codigo"})
        .Method("Empresa_Nome", &TSMPrincipal::Empresa_Nome, {"Codigo"})
        .Method("Empresa_NomeUsual", &TSMPrincipal::Empresa_NomeUsual, {"Codigo"})
        .Method("Empresa_CNPJ", &TSMPrincipal::Empresa_CNPJ, {"Codigo"})
        .Method("ExistsCPF_CNPJ", &TSMPrincipal::ExistsCPF_CNPJ, {"CPF_CNPJ"})
        .Method("Linha_Descricao", &TSMPrincipal::Linha_Descricao, {"Codigo"})
        .Method("Prefixo_Linha", &TSMPrincipal::Prefixo_Linha, {"Linha_Codigo", "Categoria_Codigo"})
        .Method("PoderConcedente_Descricao", &TSMPrincipal::PoderConcedente_Descricao, {"Id"})
        .Method("MapaViagem", &TSMPrincipal::MapaViagem, {"Viagem_Id"})
        .Method("SetLocalidade", &TSMPrincipal::SetLocalidade, {"Text"})
        .Method("SetLogradouro_CEP", &TSMPrincipal::SetLogradouro_CEP, {"CEP"})
        .Method("SetPais", &TSMPrincipal::SetPais, {"Text"})
        .Method("SetRegiao", &TSMPrincipal::SetRegiao, {"Text"})
        .Method("CarregarDadosBPeContingencia", &TSMPrincipal::CarregarDadosBPeContingencia,
                {"Seccionamento", "Emitente", "Linha", "LinhaCategoria"})
        .Method("ConfigEmitirVoucherImprimir", &TSMPrincipal::ConfigEmitirVoucherImprimir, {"iSeccionamento_Id"})
        // Point-of-sale versions
        .Method("VersaoDisponivelPdv_v2", &TSMPrincipal::VersaoDisponivelPdv_v2,
                {"pVersao", "pTerminalNome", "pNumeroHD", "pCritica", "sHost", "sArquivoZip"})
        .Method("VersaoDisponivelPdv", &TSMPrincipal::VersaoDisponivelPdv,
                {"pVersao", "pTerminalNome", "pNumeroHD", "sHost", "sArquivoZip"})
        .Method("VersaoDisponivel", &TSMPrincipal::VersaoDisponivel, {"Arquivo"})
        .Method("VersaoDisponivelHostAtualizacao", &TSMPrincipal::VersaoDisponivelHostAtualizacao, {"Arquivo", "sHost"})
        .Method("VerificarVersao", &TSMPrincipal::VerificarVersao, {"Arquivo"})
        .Method("EnviarAtualizacao", &TSMPrincipal::EnviarAtualizacao, {})
        .Method("EnviarNovaVersao", &TSMPrincipal::EnviarNovaVersao, {"Arq"})
        .Method("EnviarArquivo", &TSMPrincipal::EnviarArquivo, {})
        .Method("NovoModeloUpdate", &TSMPrincipal::NovoModeloUpdate, {})
        // Other services
        .Method("ZuWinCmd", &TSMPrincipal::ZuWinCmd, {"Comando"})
        .Method("GerarNumRmd", &TSMPrincipal::GerarNumRmd,
                {"dVenda", "cTipoBilh", "cTipLin", "cClass", "cTipoSI", "cCodOAg", "cCodAgExt"})
        .Method("TipoRMD", &TSMPrincipal::TipoRMD, {"CodigoSAT"})
        .Method("DataSNAPStatus", &TSMPrincipal::DataSNAPStatus, {})
        .Method("StatusServidor", &TSMPrincipal::StatusServidor,
                {"QtdMaster", "QtdSlave", "QtdQuelma", "IPMaster", "IPSlave", "IPQuelma", "PortaMaster", "PortaSlave",
                 "PortaQuelma"})
        .Method("DataServidor", &TSMPrincipal::DataServidor, {})
        .Method("Ativo", &TSMPrincipal::Ativo, {})
        .Method("Msg", &TSMPrincipal::Msg, {"Msg"})
        .Method("GravaPesquisaSatisfacao", &TSMPrincipal::GravaPesquisaSatisfacao, {"usuario"})
        .Method("GravarRamalFuncionario", &TSMPrincipal::GravarRamalFuncionario, {"Funcionario_Id", "Ramal"})
        .Method("ConsultarRamalFuncionario", &TSMPrincipal::ConsultarRamalFuncionario,
                {"Funcionario_Id", "Usuario", "Senha", "URL"})
        .Method("RetornarIconeKorvane", &TSMPrincipal::RetornarIconeKorvane, {})
        .Method("VigenciaDataDlg", &TSMPrincipal::VigenciaDataDlg, {"pVigencia"})
        .Method("DadosEmissaoTaxaVirtual", &TSMPrincipal::DadosEmissaoTaxaVirtual,
                {"pEmpresa", "pAgenciaEmbarque", "pAgenciaEmitente", "pKmPercurso", "pPassagem_Id"})
        .Method("DBMisc_Exists", &TSMPrincipal::DBMisc_Exists, {"TableName", "Filter"})
        .Method("DBMisc_String", &TSMPrincipal::DBMisc_String, {"Campo", "Tabela", "Filtro"})
        .Method("DBMisc_Integer", &TSMPrincipal::DBMisc_Integer, {"Campo", "Tabela", "Filtro"})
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
