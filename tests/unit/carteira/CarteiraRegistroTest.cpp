// The wire contract of TSMCarteiraDigital: every published method with its parameters (direction,
// name, type) and result, against a golden list. A method added, dropped or renamed by mistake fails.
#include "modules/carteira/uSMCarteiraDigital.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// In the order the server lists them (by name, without regard to case), after the provider calls
// every server module publishes.
const char* const kContrato[] = {
    "CadastrarClienteCarteiraDigital(iPessoa_Id: int32, out iCarteiraDigital_Id: int32): bool",
    "CadastrarClienteCarteiraDigitalUsuario(iPessoa_Id: int32, iUsuario_Id: int32, out iCarteiraDigital_Id: int32): bool",
    "CarregarCarteiraDigitalItens(iPessoa_Id: int32, eSomenteCashBack: bool): variant",
    "CarregarCreditoDigitalPessoa(iPessoa_Id: int32): currency",
    "CarregarCreditosDigitalPessoa(iPessoa_Id: int32): variant",
    "ClientePossueCarteiraDigital(iPessoa_Id: int32, out iCarteiraDigital_Id: int32): bool",
    "ConsultarCarteiraDigitalVendaItemPagamento(iVenda_Id: int32): variant",
    "ConsultarExtratoCarteiraDigital(Pessoa_Id: int32, Opcao: int32, Mes: int32): variant",
    "ExisteCreditoDigitalMensalDisponivel(iPessoa_Id: int32): bool",
};

TEST(CarteiraRegistro, PublishedMethodsMatchTheGoldenList)
{
    std::string classe;
    const std::vector<std::string> publicados =
        korvane::test::ContratoPublicado(&RegistrarSMCarteiraDigital, "TSMCarteiraDigital", classe);
    EXPECT_EQ(classe, "DSCarteiraDigital");
    std::vector<std::string> esperados = korvane::test::MetodosDoProvider();
    esperados.insert(esperados.end(), std::begin(kContrato), std::end(kContrato));
    EXPECT_EQ(publicados, esperados);
}

} // namespace
