// The wire contract of TSMEmbarqueVirtual: every published method with its parameters (direction,
// name, type) and result, against a golden list. A method added, dropped or renamed by mistake fails here.
#include "modules/embarque/uSMEmbarqueVirtual.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// In the order the server lists them (by name, without regard to case).
const char* const kContrato[] = {
    // The provider calls every server module publishes.
    "AS_ApplyUpdates(ProviderName: string, Delta: variant, MaxErrors: int32, out ErrorCount: int32, var OwnerData: variant): variant",
    "AS_DataRequest(ProviderName: string, Data: variant): variant",
    "AS_Execute(ProviderName: string, CommandText: string, var Params: variant, var OwnerData: variant): void",
    "AS_GetParams(ProviderName: string, var OwnerData: variant): variant",
    "AS_GetProviderNames(): variant",
    "AS_GetRecords(ProviderName: string, Count: int32, out RecsOut: int32, Options: int32, CommandText: string, var Params: variant, var OwnerData: variant): variant",
    "AS_RowRequest(ProviderName: string, Row: variant, RequestType: int32, var OwnerData: variant): variant",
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
    const std::vector<std::string> esperados(std::begin(kContrato), std::end(kContrato));
    EXPECT_EQ(publicados, esperados);
}

} // namespace
