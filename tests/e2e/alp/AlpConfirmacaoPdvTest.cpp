// The ALP confirmation and fee served by korvane-servidor: a web client over REST and a point of sale
// over TCP. Fixture ids 9420700-9420799 (agency "001", Id 3, of the e2e reset).
#include "tests/e2e/alp/ServidorAlp.h"

#include <string>

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

const char* const kLimpar =
    "DELETE FROM ALP WHERE Id BETWEEN 9420700 AND 9420799; DELETE FROM ALPDespesa WHERE Id BETWEEN 9420700 AND 9420799;"
    " DELETE FROM AlpNumeracao WHERE Tipo = 'Requisitada'";

class AlpConfirmacaoPdv : public alpe2e::ServidorAlp {
protected:
    void SetUp() override
    {
        ExecRaw(std::string(kLimpar) +
                "; DELETE FROM ALPDespesa; INSERT INTO ALPDespesa (Id, ValorTeto, ValorTaxa) VALUES (9420701, 100, 5), (9420702, 200, 8.5);"
                " INSERT INTO ALP (Id, Numero, Tipo, Confirmada) VALUES (9420700, 9420700, 'Requisitada', 1),"
                "  (9420701, 0, 'Requisitada', 0), (9420702, 0, 'Requisitada', 0)");
    }
    void TearDown() override { ExecRaw(std::string(kLimpar) + "; DELETE FROM ALPDespesa"); }
};

// Confirmation numbers within the kind over both transports; the fee of a total over both.
TEST_F(AlpConfirmacaoPdv, ConfirmationAndFeeOverRestAndTcp)
{
    auto pdv = Pdv();

    auto r = Get("TSMAlp/GerarNumeroEConfirmarALP/9420701/3/Requisitada/001/10");
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(Resultado(bj::parse(r.Body)), bj::value(true)) << r.Body;
    const bj::value t = pdv->Execute("TSMAlp.GerarNumeroEConfirmarALP", {9420702, 3, "Requisitada", "001", 10});
    EXPECT_EQ(Resultado(t), bj::value(true)) << bj::serialize(t);
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, ':', Numero, ':', Confirmada) ORDER BY Id) FROM ALP"
                        " WHERE Id IN (9420701, 9420702)"),
              "9420701:9420701:1,9420702:9420702:1");

    auto d = Get("TSMAlp/CalculaDespesa/150");
    ASSERT_EQ(d.Status, 200) << d.Body;
    EXPECT_EQ(Numero(Resultado(bj::parse(d.Body))), 5) << d.Body;
    const bj::value dt = pdv->Execute("TSMAlp.CalculaDespesa", {250});
    EXPECT_EQ(Numero(Resultado(dt)), 8.5) << bj::serialize(dt);
    const bj::value zero = pdv->Execute("TSMAlp.CalculaDespesa", {99.99});
    EXPECT_EQ(Numero(Resultado(zero)), 0) << bj::serialize(zero);

    // An unknown ALP: the message reaches both clients unchanged.
    const bj::value erro = pdv->Execute("TSMAlp.GerarNumeroEConfirmarALP", {9420799, 3, "Requisitada", "001", 10});
    EXPECT_NE(bj::serialize(erro).find("Erro ao confirmar e gerar n"), std::string::npos) << bj::serialize(erro);
}

} // namespace
