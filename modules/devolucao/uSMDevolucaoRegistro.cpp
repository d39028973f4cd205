// The server class DSCDevolucao and the published methods of TSMDevolucao, with their parameter
// names (the wire contract with the point of sale).
#include "common/uTipo/Comum.h"
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "common/uTipo/Substituicao.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "orm/tbDevolucao.h"

// Publishes the methods of TSMDevolucao to the RPC server as one server class, in a single chained
// expression that runs when the host calls this function with its server. Each entry ties a public
// name to a member function and to the names its arguments travel under. Those names follow the
// order of the C++ parameters and include out parameters, such as pMsg of ConfirmarBaixaSCD. No
// refund logic runs here: a published call goes straight to the bound method, and the methods
// split the work between checks, confirmation, follow-up, SCD vouchers and look-ups.
void RegistrarSMDevolucao(rpc::TDSServer& server)
{
    // The names are plain strings, so the compiler notices neither a misspelt nor a swapped one,
    // and renaming a C++ parameter leaves the wire name as it was. Keep irregular spellings
    // (Sessao beside pSessao) and orders: DevolucaoPassagemItem takes pSerie before pModelo, while
    // VerificarPassagem takes pModelo first. A changed argument list gets a new entry beside the
    // old one: ConfirmarDevolucaoPassagemV3 adds cdsCashback in second place to the three names of
    // V2, and V4 appends pContaReembolso. ConfirmarBaixaSCD ignores the value of pPassagem_Id, but
    // the name still holds its place in the list.
    host::CreateServerClass<TSMDevolucao>(server)
        // Refund eligibility and amounts
        .Method("VerificarPassagem", &TSMDevolucao::VerificarPassagem,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "TemPagtoCartaoCredito", "TemPagtoCupomDesconto",
                 "CobrarMulta", "DevolverTaxaEmbarque", "DevolverViaAgencia", "DevolverViaFatura", "TotalEmCashback",
                 "pSessao", "cdsCashback"})
        .Method("VerificarPassagemV1", &TSMDevolucao::VerificarPassagemV1,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "TemPagtoCartaoCredito", "TemPagtoCupomDesconto",
                 "CobrarMulta", "DevolverTaxaEmbarque", "DevolverViaAgencia", "DevolverViaFatura", "TotalEmCashback",
                 "pSessao", "cdsCashback", "ePermitirGerarDevolucao"})
        .Method("VerificarPassagens", &TSMDevolucao::VerificarPassagens, {"pDevolucao_Id"})
        .Method("VerificarPassagensMarcadas", &TSMDevolucao::VerificarPassagensMarcadas, {"pDevolucao_Id"})
        .Method("VerificarVendaCasada", &TSMDevolucao::VerificarVendaCasada, {"pPassagens"})
        .Method("VerificarPermissao", &TSMDevolucao::VerificarPermissao, {"Permissao", "User_Id"})
        // refund confirmation
        .Method("ConfirmarDevolucaoPassagemV4", &TSMDevolucao::ConfirmarDevolucaoPassagemV4,
                {"cdsDados", "cdsCashback", "pSessao", "pDevolucaoPassagemV2", "pContaReembolso"})
        .Method("ConfirmarDevolucaoPassagemV3", &TSMDevolucao::ConfirmarDevolucaoPassagemV3,
                {"cdsDados", "cdsCashback", "pSessao", "pDevolucaoPassagemV2"})
        .Method("ConfirmarDevolucaoPassagemV2", &TSMDevolucao::ConfirmarDevolucaoPassagemV2,
                {"cdsDados", "pSessao", "pDevolucaoPassagemV2"})
        // Refund split: available payments
        .Method("ConsultarPagamentosDisponiveis", &TSMDevolucao::ConsultarPagamentosDisponiveis,
                {"pPassagem_Id", "ValorDinheiro", "ValorCredito", "ValorCashback", "ValorCarteiraDigital"})
        // Refund follow-up
        .Method("EstornarDevolucao", &TSMDevolucao::EstornarDevolucao, {"pDevolucao_Id", "pNumero", "pObs", "Sessao"})
        .Method("DevolverSaldoCliente", &TSMDevolucao::DevolverSaldoCliente, {"pDevolucao_Id", "Sessao"})
        .Method("GerarEmailDevolucao", &TSMDevolucao::GerarEmailDevolucao, {"pDevolucao_Id"})
        .Method("ImprimirReciboPagamento", &TSMDevolucao::ImprimirReciboPagamento, {"pDevolucao_Id"})
        .Method("ProtocoloDevolucao", &TSMDevolucao::ProtocoloDevolucao, {"pDevolucao_Id"})
        .Method("TipoDeDevolucao", &TSMDevolucao::TipoDeDevolucao, {"pTipo_Id"})
        // SCD cash vouchers
        .Method("ConsultarDevolucaoItemSCD", &TSMDevolucao::ConsultarDevolucaoItemSCD,
                {"pDevolucaoPassagem_Id", "pPassagem_Id"})
        .Method("VerificarSCD", &TSMDevolucao::VerificarSCD, {"pLocalizador"})
        .Method("ImpressaoReciboSCD", &TSMDevolucao::ImpressaoReciboSCD, {"pDevolucaoPassagemItem_Id"})
        .Method("VerificarAutorizacaoImpressaoSCD", &TSMDevolucao::VerificarAutorizacaoImpressaoSCD, {"pPassagem_Id"})
        .Method("ConfirmarAutorizacaoImpressaoSCD", &TSMDevolucao::ConfirmarAutorizacaoImpressaoSCD,
                {"pPassagem_Id", "pSessao", "pMsg"})
        .Method("ConfirmarBaixaSCD", &TSMDevolucao::ConfirmarBaixaSCD,
                {"pDevolucaoPassagemItem_Id", "pSeccionamento_Id", "pPassagem_Id", "pValor", "pSessao", "pMsg"})
        // Refunds prepared as entities, the stored-refund confirmation and the refund look-ups
        .Method("DevolucaoPassagemItem", &TSMDevolucao::DevolucaoPassagemItem,
                {"pDevolucao_Id", "pEmpresa", "pSerie", "pModelo", "pBilhete", "pDevolverTaxaEmbarque", "pCobrarComissao",
                 "pSessao"})
        .Method("CarregarDevolucao", &TSMDevolucao::CarregarDevolucao, {"pId"})
        .Method("Execute", &TSMDevolucao::Execute, {"pDevolucao"})
        .Method("ExecuteItens", &TSMDevolucao::ExecuteItens, {"pDados"})
        .Method("ExcluirItemDevolucao", &TSMDevolucao::ExcluirItemDevolucao, {"pDevolucao_Id", "pMSGPA50_Id"})
        .Method("ConfirmarDevolucaoPassagem", &TSMDevolucao::ConfirmarDevolucaoPassagem,
                {"pDevolucao_Id", "pSessao", "pSolicitacao", "ePagamentoPrazo"})
        .Method("DevolucaoConfirmada", &TSMDevolucao::DevolucaoConfirmada, {"pDevolucao_Id"})
        .Method("DevolucaoNumero", &TSMDevolucao::DevolucaoNumero, {"pEmpresa", "pModelo", "pSerie", "pBilhete"})
        .Method("AlterarAgenciaEmitente", &TSMDevolucao::AlterarAgenciaEmitente, {"pDevolucao_Id", "pAgencia_Id"})
        .Method("AlterarDataCaixa", &TSMDevolucao::AlterarDataCaixa, {"pDevolucao_Id", "pDataCaixa"})
        .Method("CarregarDevolucaoPassagemPorId", &TSMDevolucao::CarregarDevolucaoPassagemPorId, {"pId"})
        .Method("CarregarDevolucaoPassagemV2", &TSMDevolucao::CarregarDevolucaoPassagemV2, {"pDevolucaoPassagemV2"})
        .Method("CarregarSeguroViagemCrianca", &TSMDevolucao::CarregarSeguroViagemCrianca, {"pId"});
}
