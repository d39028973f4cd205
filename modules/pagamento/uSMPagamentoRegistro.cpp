// The server class DSPagamento and the published methods of TSMPagamento, with their parameter names
// (the wire contract with the point of sale).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/pagamento/uSMPagamento.h"

void RegistrarSMPagamento(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMPagamento>(server, "TSMPagamento")
        // Terminal transactions and card-operator postings
        .Method("GravarTransacaoTEF", &TSMPagamento::GravarTransacaoTEF, {"pVendaPagamento"})
        .Method("GravarTransacaoTEF_Empresa", &TSMPagamento::GravarTransacaoTEF_Empresa, {"pVendaPagamento"})
        .Method("GravarTransacaoTEFManual", &TSMPagamento::GravarTransacaoTEFManual, {"pVendaPagamento"})
        .Method("GravarTransacaoTEFManual_Empresa", &TSMPagamento::GravarTransacaoTEFManual_Empresa,
                {"pVendaPagamento"})
        .Method("DevolucaoVendaZuCard", &TSMPagamento::DevolucaoVendaZuCard, {"iVenda_Id", "vValor"});
}
