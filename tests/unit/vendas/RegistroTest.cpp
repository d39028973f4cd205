// The published methods of TSMVendas and TSMImpressos with their parameter names, directions and
// types: the wire contract with the point of sale. A method added, dropped or renamed by mistake
// fails here.
#include "modules/impressos/uSMImpressos.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/support/MetodosPublicados.h"

#include <gtest/gtest.h>

using namespace korvane::test;

TEST(VendasRegistro, PublishedMethodsOfDSCVendasAndDSCImpressos)
{
    std::string classe;
    EXPECT_EQ(MetodosPublicados(&RegistrarSMVendas, "TSMVendas", classe),
              ComChamadasDoProvider({"VerificarPermissao(Permissao: string, IdUser: int32): bool"}));
    EXPECT_EQ(classe, "DSCVendas");
    EXPECT_EQ(MetodosPublicados(&RegistrarSMImpressos, "TSMImpressos", classe),
              ComChamadasDoProvider(
                  {"MarcarImpressoUtilizado(Empresa: string, Modelo: string, Serie: string, Numero: int32, Utilizado: bool): void"}));
    EXPECT_EQ(classe, "DSCImpressos");
}
