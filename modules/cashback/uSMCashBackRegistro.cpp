// The server class DSCashBack and the published methods of TSMCashBack, with their parameter names
// (the wire contract with the point of sale and the other modules' callers).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/cashback/uSMCashBack.h"

void RegistrarSMCashBack(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMCashBack>(server)
        // Rule look-up and credit
        .Method("ConsultarCashBack", &TSMCashBack::ConsultarCashBack, {"pParam", "CashBack"})
        .Method("GerarCreditoDigitalCashBack", &TSMCashBack::GerarCreditoDigitalCashBack, {"pParam"})
        // Give-backs
        .Method("EstornarCashback", &TSMCashBack::EstornarCashback,
                {"AtivarTransacao", "pDevolucao_Id", "pSeccionamento_Id", "pUsuario_Id"})
        .Method("EstornarCreditoDigitalCashBack", &TSMCashBack::EstornarCreditoDigitalCashBack,
                {"cdsCashback", "AtivarTransacao", "pSeccionamento_Id", "pUsuario_Id"})
        // Balances and history
        .Method("ConsultarSaldoCashback", &TSMCashBack::ConsultarSaldoCashback,
                {"pCarteiraDigital_Id", "pDataInicial", "pDataFinal", "pValorUtilizado", "pValorVencido",
                 "pValorBloqueado", "pValorDisponivel"})
        .Method("ConsultarHistoricoCashback", &TSMCashBack::ConsultarHistoricoCashback,
                {"pCarteiraDigital_Id", "pDataInicial", "pDataFinal", "pSaldoDisponivelAnterior",
                 "pSaldoBloqueadoAnterior"});
}
