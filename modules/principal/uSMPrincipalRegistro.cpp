// The server class DSCPrincipal and the published methods of TSMPrincipal, with their parameter names
// (the wire contract with the point of sale).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/principal/uSMPrincipal.h"

#include <boost/json.hpp>

void RegistrarSMPrincipal(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMPrincipal>(server, "TSMPrincipal")
        // Boarding-fee tickets
        .Method("VerificarEmissaoTaxaVirtual", &TSMPrincipal::VerificarEmissaoTaxaVirtual,
                {"pEmpresa", "pAgenciaEmbarque", "pAgenciaEmitente"})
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
        .Method("DBMisc_Integer", &TSMPrincipal::DBMisc_Integer, {"Campo", "Tabela", "Filtro"});
}
