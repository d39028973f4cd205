// The wire contract of TSMEmbarqueVirtual: every published method with its parameters (direction,
// name, type) and result, against a golden list. A method added, dropped or renamed by mistake fails here.
#include "modules/embarque/uSMEmbarqueVirtual.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// In the order the server lists them (by name, without regard to case), after the provider calls
// every server module publishes.
const char* const kContrato[] = {
    "AtualizarTicketEmbarqueEstoque(iTicketEmbarqueEstoque_Id: int32, iPassagem_Id: int32): void",
    "CancelarTaxaVirtual(pPassagem_Id: int32): bool",
    "GerarQRCodeCuritiba(pEmpresa: string, pTipoBilh: string): string",
    "ImprimirTaxaVirtual(pCodigo: string, pModelo: string, pSerie: string, pBilhete: string): variant",
    "QRCode(pEmpresa: string, pAgencia: string, pOrgaoRegulador: string, pDistancia: double, pPassagem_Id: int32, out RespostaEmbarque: object): bool",
    "StatusEmbarqueEletronico(): bool",
    "ValidarEmbarqueCatracaCuritiba(pPassagem_id: int32): bool",
    "ValidarTicketEmbarque(pAgencia: string, iPassagem_Id: int32, out pTicket: string, out eQRCode: bool, out iTicketEmbarqueEstoque_Id: int32): bool",
};

TEST(EmbarqueVirtualRegistro, PublishedMethodsMatchTheGoldenList)
{
    std::string classe;
    const std::vector<std::string> publicados =
        korvane::test::ContratoPublicado(&RegistrarSMEmbarqueVirtual, "TSMEmbarqueVirtual", classe);
    EXPECT_EQ(classe, "DSCEmbarqueVirtual");
    std::vector<std::string> esperados = korvane::test::MetodosDoProvider();
    esperados.insert(esperados.end(), std::begin(kContrato), std::end(kContrato));
    EXPECT_EQ(publicados, esperados);
}

} // namespace
