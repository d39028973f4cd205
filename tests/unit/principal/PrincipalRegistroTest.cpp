// The published methods of TSMPrincipal with their parameter names, directions and types: the wire
// contract with the point of sale. A method added, dropped or renamed by mistake fails here.
#include "modules/principal/uSMPrincipal.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace korvane::test;

TEST(PrincipalRegistro, PublishedMethodsOfDSCPrincipal)
{
    std::string classe;
    std::vector<std::string> contrato = ContratoPublicado(&RegistrarSMPrincipal, "TSMPrincipal", classe);
    std::sort(contrato.begin(), contrato.end());
    const std::vector<std::string> esperado = {
        "AS_ApplyUpdates(ProviderName: string, Delta: variant, MaxErrors: int32, out ErrorCount: int32, var OwnerData: variant): variant",
        "AS_DataRequest(ProviderName: string, Data: variant): variant",
        "AS_Execute(ProviderName: string, CommandText: string, var Params: variant, var OwnerData: variant): void",
        "AS_GetParams(ProviderName: string, var OwnerData: variant): variant",
        "AS_GetProviderNames(): variant",
        "AS_GetRecords(ProviderName: string, Count: int32, out RecsOut: int32, Options: int32, CommandText: string, var Params: variant, var OwnerData: variant): variant",
        "AS_RowRequest(ProviderName: string, Row: variant, RequestType: int32, var OwnerData: variant): variant",
        "VerificarEmissaoTaxaVirtual(pEmpresa: string, pAgenciaEmbarque: string, pAgenciaEmitente: string): bool",
    };
    EXPECT_EQ(contrato, esperado);
    EXPECT_EQ(classe, "DSCPrincipal");
}
