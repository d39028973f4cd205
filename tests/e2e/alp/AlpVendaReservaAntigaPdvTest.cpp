// The older ALP reservation conversion (TSMAlp.AlpVendaItemReserva) served by korvane-servidor: one
// reservation converted over REST, the other over TCP, and a form without company refused. On the seat
// world of the database tests (tests/db/alpreserva/AlpReservaFixture.h): elderly ALP 9630001 holds
// fare-less reserved tickets 9630101 and 9630102 through itineraries and links 9630201 and 9630202.
#include "tests/db/alpreserva/AlpReservaFixture.h"
#include "tests/e2e/alp/ServidorAlp.h"

#include <string>

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

const std::string kLimpar = alpreserva::kLimparVenda + alptest::LimparAlp(9630000, 9639999, {}) + alpreserva::Limpar();

std::string Itinerario(int id, int ticket)
{
    const std::string i = std::to_string(id);
    return " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Viagem_Id)"
           " VALUES (" + i + ", 9630001, 1, 9620001, 9620002, 9620001);"
           " INSERT INTO AlpPassagemRecurso (AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque)"
           " VALUES (" + i + ", 9620001, 9620002);"
           " INSERT INTO ALPPassagemReserva (Id, ALPPassagem_Id, MSGPA50_Id) VALUES (" + i + ", " + i + ", " +
           std::to_string(ticket) + ");";
}

bj::value Forma(int numero, const std::string& empresa = "96209")
{
    return bj::value{{"type", "uTipo.TImpressoPersistent"},
                     {"id", 1},
                     {"fields", {{"Empresa_Codigo", empresa}, {"Modelo_Codigo", "BPE"}, {"Serie_Codigo", "1"}, {"Bilhete_Numero", numero}}}};
}

class AlpVendaReservaAntigaPdv : public alpe2e::ServidorAlp {
protected:
    void SetUp() override
    {
        ExecRaw(kLimpar + alpreserva::kRede + alpreserva::kVenda + alpreserva::Alp(9630001, "Agência", true) +
                alpreserva::Reserva(9630101) + alpreserva::Reserva(9630102) + Itinerario(9630201, 9630101) +
                Itinerario(9630202, 9630102));
    }
    void TearDown() override { ExecRaw(kLimpar); }
};

// Each transport converts one reservation: the elderly ALP's priced fare halved to the cent, Tipo "8"
// only where the voucher type is configured; a form without company is refused unchanged.
TEST_F(AlpVendaReservaAntigaPdv, TheOlderConversionOverRestAndTcp)
{
    auto v = Post("TSMAlp", "AlpVendaItemReserva",
                  bj::array{9630001, 9630201, 9620501, "9622", "S962", "Caixa 9", Forma(630001), true});
    ASSERT_EQ(v.Status, 200) << v.Body;
    auto pdv = Pdv();
    const bj::value vt =
        pdv->Execute("TSMAlp.AlpVendaItemReserva", {9630001, 9630202, 9620501, "9622", "S962", "Caixa 9", Forma(630002), false});
    ASSERT_TRUE(vt.is_object() && !vt.as_object().contains("error")) << bj::serialize(vt);
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('|', Bilhete, Empresa, IFNULL(Tipo, '-'), TipoBilh, Tarifa, Seguro, TaxaEmb)"
                        " ORDER BY Bilhete) FROM MyOrb.MSGPA50 WHERE Empresa = '96209' AND Modelo = '       BPE'"),
              "0000630001|96209|8|11|16.6700|0.0000|0.0000,0000630002|96209|-|11|16.6700|0.0000|0.0000");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(SitBilh ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id IN (9630101, 9630102)"), "S,S");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9620501"), "2");

    bj::value semEmpresa = Forma(630003, "");
    const bj::value recusa =
        pdv->Execute("TSMAlp.AlpVendaItemReserva", {9630001, 0, 9620501, "9622", "S962", "Caixa 9", semEmpresa, false});
    EXPECT_NE(bj::serialize(recusa).find("Erro ao tentar converter reserva em passagem \\\"Empresa em branco\\\"! Tente novamente!"),
              std::string::npos)
        << bj::serialize(recusa);
    auto r = Post("TSMAlp", "AlpVendaItemReserva", bj::array{9630001, 0, 9620501, "9622", "S962", "Caixa 9", semEmpresa, false});
    EXPECT_NE(r.Body.find("Empresa em branco"), std::string::npos) << r.Body;
}

} // namespace
