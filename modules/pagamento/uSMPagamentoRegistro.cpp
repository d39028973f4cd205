// The server class DSPagamento and the published methods of TSMPagamento, with their parameter names
// (the wire contract with the point of sale).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/pagamento/uSMPagamento.h"

// Publishes the payment operations of TSMPagamento on the RPC server it is given. One chained
// expression starts from the class registration and ties each public name to a member function and
// to the list of its parameter names, so a remote call is resolved by the text given here and not
// by the C++ identifier. Nothing is called or stored besides the registration itself, and no
// payment logic runs. The groups in the chain only help the reader; a member function that is left
// out of the chain, such as GravarVendaPagamentoReembolso, is not published by it.
void RegistrarSMPagamento(rpc::TDSServer& server)
{
    // Each name list has to follow the parameters of its member function in number and order,
    // because the strings are the only place where they are spelled for the client.
    // GerarPagamentoDinheiro takes sale, user, amount, while GerarPagamentoDinheiro_Empresa puts
    // iEmpresa_Id third, before cValor. Spellings differ between methods, for instance pVenda_Id
    // in VendaPagamento and iVenda_Id in VendaPIX, so making them uniform would change the
    // contract. Variants stay side by side under their own names: ConsFormaPagamento_V2 adds
    // vValor and leaves the four-parameter form as it was, so existing callers keep working.
    host::CreateServerClass<TSMPagamento>(server)
        // Terminal transactions and card-operator postings
        .Method("GravarTransacaoTEF", &TSMPagamento::GravarTransacaoTEF, {"pVendaPagamento"})
        .Method("GravarTransacaoTEF_Empresa", &TSMPagamento::GravarTransacaoTEF_Empresa, {"pVendaPagamento"})
        .Method("GravarTransacaoTEFManual", &TSMPagamento::GravarTransacaoTEFManual, {"pVendaPagamento"})
        .Method("GravarTransacaoTEFManual_Empresa", &TSMPagamento::GravarTransacaoTEFManual_Empresa,
                {"pVendaPagamento"})
        .Method("DevolucaoVendaZuCard", &TSMPagamento::DevolucaoVendaZuCard, {"iVenda_Id", "vValor"})
        // Sale payment writers
        .Method("GerarPagamento", &TSMPagamento::GerarPagamento, {"pPagamento", "Resultado"})
        .Method("GerarPagamento_Empresa", &TSMPagamento::GerarPagamento_Empresa, {"pPagamento", "Resultado"})
        .Method("GerarPagamento_EmpresaV2", &TSMPagamento::GerarPagamento_EmpresaV2, {"pPagamento", "Resultado"})
        .Method("GerarPagamentoDinheiro", &TSMPagamento::GerarPagamentoDinheiro, {"iVenda_Id", "iUsuario_Id", "cValor"})
        .Method("GerarPagamentoDinheiro_Empresa", &TSMPagamento::GerarPagamentoDinheiro_Empresa,
                {"iVenda_Id", "iUsuario_Id", "iEmpresa_Id", "cValor"})
        .Method("GravarEncomendaPagamento", &TSMPagamento::GravarEncomendaPagamento,
                {"pEncomenda_Id", "cTipo", "vValor"})
        // Payment forms of a sale
        .Method("RetornarFormasDePagamento", &TSMPagamento::RetornarFormasDePagamento, {"pVenda_Id"})
        .Method("SituacaoPagamento", &TSMPagamento::SituacaoPagamento, {"iVendaPagamento_Id"})
        .Method("VendaPagamento", &TSMPagamento::VendaPagamento, {"pVenda_Id"})
        .Method("ValidarFormasDePagamentoDaVenda", &TSMPagamento::ValidarFormasDePagamentoDaVenda,
                {"iVenda_Id", "cValorVenda", "cValorFormas", "cDiferenca"})
        .Method("VendaPIX", &TSMPagamento::VendaPIX, {"iVenda_Id"})
        .Method("VendaLinkDePagamento", &TSMPagamento::VendaLinkDePagamento, {"iVenda_Id"})
        // Payment forms and payment queries
        .Method("ConsFormaPagamento", &TSMPagamento::ConsFormaPagamento,
                {"dDataVenda", "iSeccionamento_Id", "sSistema", "sOperacao"})
        .Method("ConsFormaPagamento_V2", &TSMPagamento::ConsFormaPagamento_V2,
                {"dDataVenda", "iSeccionamento_Id", "sSistema", "sOperacao", "vValor"})
        .Method("ConsultarVendaPagamento", &TSMPagamento::ConsultarVendaPagamento, {"pPassagem_Id", "pVenda_Id"})
        .Method("CarregarLinkDePagamento", &TSMPagamento::CarregarLinkDePagamento, {"iVenda_Id"})
        .Method("CarregarPagamentoTransacaoCartao", &TSMPagamento::CarregarPagamentoTransacaoCartao,
                {"iVenda_Id", "eTelevenda"})
        .Method("ConsultarAnaliseAntiFraude", &TSMPagamento::ConsultarAnaliseAntiFraude, {"iVenda_Id"})
        .Method("BuscarCVVDigitado", &TSMPagamento::BuscarCVVDigitado, {"URL", "Usuario", "Senha", "Ramal", "TipoChamada"})
        // Sale confirmation and apportionment
        .Method("ConfirmarVendaPagamento_Id", &TSMPagamento::ConfirmarVendaPagamento_Id, {"ADados"})
        .Method("ConfirmarPagamento", &TSMPagamento::ConfirmarPagamento,
                {"pVenda_Id", "pValorDesconto", "pDescontoPercentual", "pValorAcrescimo", "eMultiEmpresa",
                 "pEmpresaCodigo", "pDescontoMsg"})
        .Method("ConfirmarVenda", &TSMPagamento::ConfirmarVenda, {"pVenda_Id"})
        .Method("AplicarResiduoDePagamentoNoUltimoItem", &TSMPagamento::AplicarResiduoDePagamentoNoUltimoItem,
                {"pVenda_Id"})
        // Instalments and payment deletion
        .Method("ExisteConfiguracoresDeParcelamento", &TSMPagamento::ExisteConfiguracoresDeParcelamento,
                {"iVenda_Id", "pAgencia_Codigo", "pDataVenda", "pValorMinimo", "pParcelaMaxima"})
        .Method("FormaPagamentoCartaoCredito", &TSMPagamento::FormaPagamentoCartaoCredito, {"iFormaPagamento"})
        .Method("ExcluirVendaPagamento", &TSMPagamento::ExcluirVendaPagamento, {"pParametros"})
        // Payment link and anti-fraud analysis
        .Method("DadosLinkDePagamento", &TSMPagamento::DadosLinkDePagamento,
                {"iVenda_Id", "iPessoa_Id", "sPessoaTelefone", "sPessoaEmail", "dValorTotal", "eSubstituicao",
                 "iPassagem_Id", "temMulta"})
        .Method("GerarLinkDePagamento", &TSMPagamento::GerarLinkDePagamento,
                {"iVenda_Id", "iPessoa_Id", "sPessoaTelefone", "sPessoaEmail", "dValorTotal"})
        .Method("GerarLinkDePagamentoSubstituicao", &TSMPagamento::GerarLinkDePagamentoSubstituicao,
                {"iVenda_Id", "iPessoa_Id", "sPessoaTelefone", "sPessoaEmail", "dValorTotal", "iPassagem_Id",
                 "temMulta"})
        .Method("EnviarAnaliseAntiFraude", &TSMPagamento::EnviarAnaliseAntiFraude, {"Parametros"});
}
