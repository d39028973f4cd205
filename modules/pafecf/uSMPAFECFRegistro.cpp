// The server class DSCPAFECF and the published methods of TSMPAFECF, with their parameter names (the
// wire contract with the point of sale). ZuBlocoXTransmitError is not published: it would write a
// client's text into files of the server.
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/pafecf/uSMPAFECF.h"

void RegistrarSMPAFECF(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMPAFECF>(server)
        // Coupon data and coupon cancellations
        .Method("InserirDadosVendaItemECF", &TSMPAFECF::InserirDadosVendaItemECF, {"ADadosECF", "Passagem"})
        .Method("AtualizarVendaItemECF", &TSMPAFECF::AtualizarVendaItemECF, {"pVendaItemECF_Id", "pData", "pHora"})
        .Method("InserirDadosECFItem_RG", &TSMPAFECF::InserirDadosECFItem_RG, {"ADados"})
        .Method("InserirECFConfirmado", &TSMPAFECF::InserirECFConfirmado, {"ANumeroECF", "ACOO", "ACCF", "AConfirmado"})
        .Method("InserirCancelamento", &TSMPAFECF::InserirCancelamento, {"ADados", "Sessao", "sMotivo"})
        .Method("CancelarBilheteECF", &TSMPAFECF::CancelarBilheteECF,
                {"pPassagem_Id", "pEmpresa", "pModelo", "pSerie", "pBilhete"})
        .Method("CancelarBilheteECFCOO", &TSMPAFECF::CancelarBilheteECFCOO,
                {"sCOO", "sCOOCancelado", "sCCFCancelado", "sNumeroSerie", "pPDV", "pSessao"})
        .Method("VendaPendente", &TSMPAFECF::VendaPendente, {"AVenda_Id"})
        .Method("VerificarPassagemEmitidaECF", &TSMPAFECF::VerificarPassagemEmitidaECF,
                {"pEmpresa", "pSerie", "pModelo", "pBilhete", "oId"})
        // Recording
        .Method("InserirReducaoZ_New", &TSMPAFECF::InserirReducaoZ_New, {"ADados", "AMsg"})
        .Method("InserirReducaoZ", &TSMPAFECF::InserirReducaoZ, {"ADados"})
        .Method("AtualizarReducaoZ", &TSMPAFECF::AtualizarReducaoZ, {"ADados"})
        // The BlocoX queue
        .Method("BlocoX", &TSMPAFECF::BlocoX, {"pNumeroSerieECF", "iPDV"})
        .Method("BlocoXLocal", &TSMPAFECF::BlocoXLocal, {"pNumeroSerieECF", "iPDV", "pBlocoX_Id"})
        .Method("BlocoXEnviado", &TSMPAFECF::BlocoXEnviado, {"pId", "pRecibo"})
        .Method("BlocoXEnviadoLocal", &TSMPAFECF::BlocoXEnviadoLocal, {"pId", "pRecibo"})
        .Method("BlocoXItens", &TSMPAFECF::BlocoXItens, {"pECFItem_Id", "pDataEmissao"})
        .Method("BlocoXItensLocal", &TSMPAFECF::BlocoXItensLocal, {"pECFItem_Id", "pDataEmissao"})
        // Queries
        .Method("DadosECF", &TSMPAFECF::DadosECF, {"FAgencia"})
        .Method("DadosECFReducaoZ", &TSMPAFECF::DadosECFReducaoZ, {"FAgencia", "ADataInicial", "ADataFinal"})
        .Method("DadosUltimaReducaoZ", &TSMPAFECF::DadosUltimaReducaoZ, {"AAGencia", "ANumeroECF", "pPDV"})
        .Method("DataHoraUltimaReducaoZ", &TSMPAFECF::DataHoraUltimaReducaoZ, {"pNumeroSerieECF"})
        .Method("DetalheReducaoZ", &TSMPAFECF::DetalheReducaoZ, {"FSigla", "FDataInicial", "FDataFinal", "ANumeroECF"})
        .Method("RelacaoReducaoZ", &TSMPAFECF::RelacaoReducaoZ, {"FUF", "FDataInicial", "FDataFinal", "ANumeroECF"})
        .Method("RelatorioReducaoZ", &TSMPAFECF::RelatorioReducaoZ, {"pECF_Id", "pDataIni", "pDataFim"})
        // Transmission
        .Method("GerarEEnviarAoFiscoReducaoZ_BlocoXLocal", &TSMPAFECF::GerarEEnviarAoFiscoReducaoZ_BlocoXLocal,
                {"ANumeroSerieECF", "APDV", "AId"})
        .Method("GerarEEnviarAoFiscoReducaoZ_BlocoX", &TSMPAFECF::GerarEEnviarAoFiscoReducaoZ_BlocoX,
                {"ANumeroSerieECF", "APDV"});
}
