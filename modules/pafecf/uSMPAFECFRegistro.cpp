// The server class DSCPAFECF and the published methods of TSMPAFECF, with their parameter names (the
// wire contract with the point of sale). ZuBlocoXTransmitError is not published: it would write a
// client's text into files of the server.
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/pafecf/uSMPAFECF.h"

// Publishes TSMPAFECF on the given server through one chained expression, where a Method call ties
// a wire name to a member function and to the names of that function's parameters. The function
// holds no state and runs none of the methods; it only describes them to the server object it
// receives. Once published, a call such as RegistroC350_SPED binds its arguments to a read-only
// statement and returns the rows, while InserirReducaoZ_New writes inside a transaction and then
// calls GerarEEnviarAoFiscoReducaoZ_BlocoX, which clients can also call directly. A method of the
// class that has no entry in the chain stays out of the clients' reach.
void RegistrarSMPAFECF(rpc::TDSServer& server)
{
    // The names are plain strings that the compiler does not compare with the C++ signatures, so
    // their order has to be kept in step by hand. RegistroD300_SPED lists the agency before the
    // two dates, RegistroD290_AtoCotepe lists it after them, and both follow their definitions.
    // Two dates or two strings swapped in a list would still compile. Renaming a C++ method leaves
    // its wire name as it was, and changing a string here, even an odd spelling such as AAGencia,
    // breaks the clients that send the old one. A method without parameters, such as
    // ECFItemDescricao, passes an empty list.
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
                {"ANumeroSerieECF", "APDV"})
        // Fiscal register figures
        .Method("Registro0200_SPED", &TSMPAFECF::Registro0200_SPED, {"FUF", "ADataInicial", "ADataFinal"})
        .Method("RegistroC350_SPED", &TSMPAFECF::RegistroC350_SPED, {"FAgencia", "ADataInicial", "ADataFinal"})
        .Method("RegistroC460_SPED", &TSMPAFECF::RegistroC460_SPED, {"FAgencia", "ADataInicial", "ADataFinal"})
        .Method("RegistroC490_SPED", &TSMPAFECF::RegistroC490_SPED, {"FAgencia", "ADataInicial", "ADataFinal"})
        .Method("RegistroD300_SPED", &TSMPAFECF::RegistroD300_SPED, {"FAgencia", "ADataInicial", "ADataFinal"})
        .Method("RegistroD301_SPED", &TSMPAFECF::RegistroD301_SPED, {"FAgencia", "ADataInicial", "ADataFinal"})
        .Method("RegistroD310_SPED", &TSMPAFECF::RegistroD310_SPED, {"FAgencia", "ADataInicial", "ADataFinal"})
        .Method("RegistroD365_SPED", &TSMPAFECF::RegistroD365_SPED, {"FUF", "ADataInicial", "ADataFinal"})
        .Method("RegistroD370_SPED", &TSMPAFECF::RegistroD370_SPED, {"FUF", "ADataInicial", "ADataFinal"})
        .Method("RegistroD390_SPED", &TSMPAFECF::RegistroD390_SPED, {"FUF", "ADataInicial", "ADataFinal"})
        .Method("RegistroE110_SPED", &TSMPAFECF::RegistroE110_SPED, {"FUF", "ADataInicial", "ADataFinal"})
        .Method("Registro61_SINTEGRA", &TSMPAFECF::Registro61_SINTEGRA, {"FAgencia", "ADataInicial", "ADataFinal"})
        .Method("Convenio60A", &TSMPAFECF::Convenio60A, {"FAgencia", "FDataInicial", "FDataFinal"})
        .Method("Convenio60D", &TSMPAFECF::Convenio60D, {"FAgencia", "FDataInicial", "FDataFinal"})
        .Method("Convenio60I", &TSMPAFECF::Convenio60I, {"FAgencia", "FDataInicial", "FDataFinal"})
        .Method("Convenio60M", &TSMPAFECF::Convenio60M, {"FAgencia", "FDataInicial", "FDataFinal"})
        .Method("Convenio60R", &TSMPAFECF::Convenio60R, {"FAgencia", "FMes", "FAno"})
        .Method("Convenio75", &TSMPAFECF::Convenio75, {"FAgencia", "FDataInicial", "FDataFinal"})
        .Method("RegistroD290_AtoCotepe", &TSMPAFECF::RegistroD290_AtoCotepe, {"ADataInicial", "ADataFinal", "AAGencia"})
        .Method("RegistroR03_ReducaoZ", &TSMPAFECF::RegistroR03_ReducaoZ,
                {"ADataInicial", "ADataFinal", "AAGencia", "ANumeroECF"})
        // Fiscal menu reports and forms
        .Method("BilhetesDePassagemDoManifesto", &TSMPAFECF::BilhetesDePassagemDoManifesto,
                {"FAgencia", "FPDV", "FDataInicial", "FDataFinal", "ANumeroECF"})
        .Method("ManifestoFiscalDeViagem", &TSMPAFECF::ManifestoFiscalDeViagem,
                {"FAgencia", "FPDV", "FDataInicial", "FDataFinal", "ANumeroECF"})
        .Method("ManifestoFiscalDeViagemPorViagem", &TSMPAFECF::ManifestoFiscalDeViagemPorViagem,
                {"FAgencia", "FPDV", "FDataInicial", "FDataFinal", "ANumeroECF"})
        .Method("CupomDeEmbarque", &TSMPAFECF::CupomDeEmbarque,
                {"FAgencia", "FPDV", "FDataInicial", "FDataFinal", "AGratuito", "AFiltroLinha", "ANumeroECF"})
        .Method("CupomEmbarquePorECF", &TSMPAFECF::CupomEmbarquePorECF,
                {"FAgencia", "FDataInicial", "FDataFinal", "ANumeroECF"})
        .Method("MovimentoDiarioTransportePassageiro", &TSMPAFECF::MovimentoDiarioTransportePassageiro,
                {"FAgencia", "FPDV", "FDataInicial", "FDataFinal", "ANumeroECF"})
        .Method("RetornarFormasDePagamento", &TSMPAFECF::RetornarFormasDePagamento,
                {"FAgencia", "FPDV", "FDataInicial", "FDataFinal", "ANumeroECF"})
        .Method("RetornarU2_VendaManual_Confirmacao", &TSMPAFECF::RetornarU2_VendaManual_Confirmacao,
                {"FAgencia", "FDataInicial", "FDataFinal"})
        .Method("TipoDeServico", &TSMPAFECF::TipoDeServico,
                {"FAgencia", "FPDV", "FDataInicial", "FDataFinal", "ANumeroECF"})
        .Method("RelatorioGerenciais", &TSMPAFECF::RelatorioGerenciais,
                {"FAgencia", "FPDV", "FDataInicial", "FDataFinal", "ANumeroECF"})
        .Method("VendasIdentificadasPorCNPJ_CPF", &TSMPAFECF::VendasIdentificadasPorCNPJ_CPF,
                {"FAgencia", "FDocumento", "FMes", "FAno"})
        .Method("ImprimirIdaeVoltaPorSeccionamento", &TSMPAFECF::ImprimirIdaeVoltaPorSeccionamento,
                {"FAgencia", "FDataInicial", "FDataFinal"})
        .Method("ICMS_UFsAtendidas", &TSMPAFECF::ICMS_UFsAtendidas, {})
        .Method("BuscarDadosECFPorSeccionamento", &TSMPAFECF::BuscarDadosECFPorSeccionamento,
                {"FAgencia", "FPDV", "ANumeroECF"})
        .Method("ECFItemDescricao", &TSMPAFECF::ECFItemDescricao, {})
        .Method("GerarRegistroP2", &TSMPAFECF::GerarRegistroP2, {"ADataIni", "ADataFinal", "AAgencia"})
        .Method("RegistrosP2_ListaDeProdutos", &TSMPAFECF::RegistrosP2_ListaDeProdutos, {"pEmpresa", "pUF"});
}
