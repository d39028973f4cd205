// The wire contract of TSMCashBack: every published method with its parameters (direction, name,
// type) and result, against a golden list. A method added, dropped or renamed by mistake fails here.
#include "modules/cashback/uSMCashBack.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// In the order the server lists them (by name, without regard to case), after the provider calls
// every server module publishes.
const char* const kContrato[] = {
    "ConsultarCashBack(var pParam: object, out CashBack: object): bool",
    "ConsultarHistoricoCashback(pCarteiraDigital_Id: int32, pDataInicial: datetime, pDataFinal: datetime, out pSaldoDisponivelAnterior: currency, out pSaldoBloqueadoAnterior: currency): variant",
    "ConsultarSaldoCashback(pCarteiraDigital_Id: int32, pDataInicial: datetime, pDataFinal: datetime, out pValorUtilizado: currency, out pValorVencido: currency, out pValorBloqueado: currency, out pValorDisponivel: currency): void",
    "EstornarCashback(AtivarTransacao: bool, pDevolucao_Id: int32, pSeccionamento_Id: int32, pUsuario_Id: int32): void",
    "EstornarCreditoDigitalCashBack(cdsCashback: variant, AtivarTransacao: bool, pSeccionamento_Id: int32, pUsuario_Id: int32): void",
    "GerarCreditoDigitalCashBack(var pParam: object): bool",
};

TEST(CashBackRegistro, PublishedMethodsMatchTheGoldenList)
{
    std::string classe;
    const std::vector<std::string> publicados =
        korvane::test::ContratoPublicado(&RegistrarSMCashBack, "TSMCashBack", classe);
    EXPECT_EQ(classe, "DSCashBack");
    std::vector<std::string> esperados = korvane::test::MetodosDoProvider();
    esperados.insert(esperados.end(), std::begin(kContrato), std::end(kContrato));
    EXPECT_EQ(publicados, esperados);
}

} // namespace
