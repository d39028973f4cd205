// The wire contract of TSMTarifa: every published method with its parameters (direction, name, type)
// and result, against a golden list. A method added, dropped or renamed by mistake fails here.
#include "modules/tarifa/uSMTarifa.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each entry reads name(parameters): result. A parameter without a prefix is input only; out and
// var mark the ones that travel back to the caller. The texts are compared whole, so a changed
// parameter name, direction or type fails just as a changed method name does. The grouping is for
// readers, as the test sorts the list.
const char* const kContrato[] = {
    // Leg fares and discounted fares.
    "BuscarTarifa(TarifaIn: object, out TarifaOut: object): bool",
    "BuscarTarifaDesconto(var pTarifaDesconto: object): bool",
    "BuscarTarifaDesconto_v2(var pTarifaDesconto: object): bool",
    "CalcularTarifaDesconto(var Desconto: object): void",
    // Taxes, toll, insurance and fare class.
    "ConsClasseTarifariaPassagem(iPassagem_Id: int32): variant",
    "ConsultarSeguroViagem(pViagem_Id: int32, pAgenciaEmitente_Id: int32, pOrigem_Id: int32, pDestino_Id: int32): currency",
    "ExisteSeguroViagemCertificado(Empresa_Codigo: string): bool",
    "Func_ConsPedagio(pLinha_Codigo: string, pTipoVeiculo_Codigo: string, pEmbarque_Codigo: string, pDesembarque_Codigo: string, pSentido: string, pDataOperacao: datetime): currency",
    "ICMSAgencia(pAgencia: string): double",
    "ICMSBaseCalculoTarifario(sUF_Sigla: string, cTarifa: currency, cTaxaEmbarque: currency, cSeguro: currency, cPedagio: currency, cBalsa: currency): currency",
    "OutrosTributos(pParametro: string): double",
    // Trip look-ups.
    "getHorario_id(pLinha: string, pSentido: string, pHorario: string, pDataSaida: datetime): int32",
    "getHorarios(pLinha: string, pSentido: string, pDataSaida: datetime): string",
    "getMapaPoltrona_id(pLinha: string, pSentido: string, pHorario: string, pDataSaida: datetime): int32",
    "getVeiculo(pLinha: string, pSentido: string, pHorario: string, pDataSaida: datetime): int32",
    "getViagem_id(pLinha: string, pSentido: string, pHorario: string, pDataSaida: datetime): int32",
};

TEST(TarifaRegistro, PublishedMethodsMatchTheGoldenList)
{
    std::string classe;
    // Collects the methods that RegistrarSMTarifa publishes for TSMTarifa and fills classe with
    // the name they are published under, which differs from the C++ class name.
    std::vector<std::string> publicados = korvane::test::ContratoPublicado(&RegistrarSMTarifa, "TSMTarifa", classe);
    EXPECT_EQ(classe, "DSCTarifa");
    // The published list also holds the provider methods, so they join the class's own entries on
    // the expected side.
    std::vector<std::string> esperados = korvane::test::MetodosDoProvider();
    esperados.insert(esperados.end(), std::begin(kContrato), std::end(kContrato));
    // Sorting both sides makes the order of registration irrelevant, while a missing, extra or
    // repeated entry still makes the vectors differ.
    std::sort(publicados.begin(), publicados.end());
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(publicados, esperados);
}

} // namespace
