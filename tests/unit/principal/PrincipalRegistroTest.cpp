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
    std::vector<std::string> esperado = MetodosDoProvider();
    esperado.push_back("VerificarEmissaoTaxaVirtual(pEmpresa: string, pAgenciaEmbarque: string, pAgenciaEmitente: string): bool");
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(contrato, esperado);
    EXPECT_EQ(classe, "DSCPrincipal");
}
