// The ALP confirmation and fee served by korvane-servidor: a web client over REST and a point of sale
// over TCP. Fixture ids 9420700-9420799 (agency "001", Id 3, of the e2e reset).
#include "tests/support/PdvClientes.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>

using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

const char* const kLimpar =
    "DELETE FROM ALP WHERE Id BETWEEN 9420700 AND 9420799; DELETE FROM ALPDespesa WHERE Id BETWEEN 9420700 AND 9420799;"
    " DELETE FROM AlpNumeracao WHERE Tipo = 'Requisitada'";

class AlpConfirmacaoPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }
    void SetUp() override
    {
        ExecRaw(std::string(kLimpar) +
                "; DELETE FROM ALPDespesa; INSERT INTO ALPDespesa (Id, ValorTeto, ValorTaxa) VALUES (9420701, 100, 5), (9420702, 200, 8.5);"
                " INSERT INTO ALP (Id, Numero, Tipo, Confirmada) VALUES (9420700, 9420700, 'Requisitada', 1),"
                "  (9420701, 0, 'Requisitada', 0), (9420702, 0, 'Requisitada', 0)");
    }
    void TearDown() override { ExecRaw(std::string(kLimpar) + "; DELETE FROM ALPDespesa"); }

    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }
    // The first result of {"result":[...]}, or the answer itself.
    static bj::value Resultado(const bj::value& resposta)
    {
        return resposta.is_object() && resposta.as_object().contains("result") ? resposta.at("result").at(0) : resposta;
    }
    static double Numero(const bj::value& v) { return v.is_double() ? v.as_double() : static_cast<double>(v.to_number<std::int64_t>()); }
    static inline Servidor* servidor_ = nullptr;
};

// Confirmation numbers within the kind over both transports; the fee of a total over both.
TEST_F(AlpConfirmacaoPdv, ConfirmationAndFeeOverRestAndTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMAlp/GerarNumeroEConfirmarALP/9420701/3/Requisitada/001/10", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(Resultado(bj::parse(r.Body)), bj::value(true)) << r.Body;
    const bj::value t = pdv.Execute("TSMAlp.GerarNumeroEConfirmarALP", {9420702, 3, "Requisitada", "001", 10});
    EXPECT_EQ(Resultado(t), bj::value(true)) << bj::serialize(t);
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, ':', Numero, ':', Confirmada) ORDER BY Id) FROM ALP"
                        " WHERE Id IN (9420701, 9420702)"),
              "9420701:9420701:1,9420702:9420702:1");

    auto d = Get(servidor_->HttpPort, "/datasnap/rest/TSMAlp/CalculaDespesa/150", Web());
    ASSERT_EQ(d.Status, 200) << d.Body;
    EXPECT_EQ(Numero(Resultado(bj::parse(d.Body))), 5) << d.Body;
    const bj::value dt = pdv.Execute("TSMAlp.CalculaDespesa", {250});
    EXPECT_EQ(Numero(Resultado(dt)), 8.5) << bj::serialize(dt);
    const bj::value zero = pdv.Execute("TSMAlp.CalculaDespesa", {99.99});
    EXPECT_EQ(Numero(Resultado(zero)), 0) << bj::serialize(zero);

    // An unknown ALP: the message reaches both clients unchanged.
    const bj::value erro = pdv.Execute("TSMAlp.GerarNumeroEConfirmarALP", {9420799, 3, "Requisitada", "001", 10});
    EXPECT_NE(bj::serialize(erro).find("Erro ao confirmar e gerar n"), std::string::npos) << bj::serialize(erro);
}

} // namespace
