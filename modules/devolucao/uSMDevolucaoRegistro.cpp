// The server class DSCDevolucao and the published methods of TSMDevolucao, with their parameter
// names (the wire contract with the point of sale).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/devolucao/uSMDevolucao.h"

void RegistrarSMDevolucao(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMDevolucao>(server)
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
        .Method("VerificarPermissao", &TSMDevolucao::VerificarPermissao, {"Permissao", "User_Id"});
}
