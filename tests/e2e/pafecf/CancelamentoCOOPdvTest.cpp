// A point of sale cancels a fiscal coupon by its number over both transports: the first call cancels
// the coupon's ticket and the voucher it was issued from, each with a history line; a repeat answers
// false and writes no second line; an unknown printer's refusal reaches the client word for word.
#include "common/uTipo.h"
#include "platform/json/Marshal.h"
#include "tests/db/pafecf/CupomFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TransportePdv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

namespace bj = boost::json;
using namespace std::chrono_literals;

using Chamada = std::function<e2e::RespostaPdv(bj::array entradas)>;

// The call posted to the REST port as the test tables' web user; the server answers the result alone.
e2e::RespostaPdv PorRest(int porta, bj::array entradas)
{
    bj::object corpo;
    corpo["_parameters"] = std::move(entradas);
    auto r = e2e::HttpExchange(porta, "POST", "/datasnap/rest/TSMPAFECF/%22CancelarBilheteECFCOO%22/",
                               {{"Authorization", e2e::Basic("web", "Senha")}}, bj::serialize(corpo), 30s);
    boost::system::error_code ec;
    const bj::value v = bj::parse(r.Body, ec);
    if (r.Status == 200 && !ec) return {bj::array{v}, ""};
    if (!ec && v.is_object() && v.as_object().contains("error")) return {{}, std::string(v.at("error").as_string())};
    return {{}, "HTTP " + std::to_string(r.Status) + ": " + r.Body.substr(0, 300)};
}

bj::array Argumentos(const std::string& serial, int pdv)
{
    return bj::array{"000123", "130", "50", serial, pdv, json::Marshal(cupomteste::Sessao())};
}

class CancelamentoCOOPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha"
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH, "");
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
        korvane::test::ExecRaw(cupomteste::kLimpar);
    }
    void SetUp() override { cupomteste::Preparar(); }

    static void Percorrer(const Chamada& chamar)
    {
        const e2e::RespostaPdv primeira = chamar(Argumentos("EC987000001", 1));
        ASSERT_EQ(primeira.Erro, "");
        ASSERT_GE(primeira.Saidas.size(), 1u);
        EXPECT_TRUE(primeira.Saidas[0].as_bool());
        EXPECT_EQ(cupomteste::Situacoes(), "9870101:C 9870102:C 9870103:N 9870104:N 9870105:C");
        EXPECT_EQ(cupomteste::Sql("SELECT CONCAT_WS('|', COOCancelado, CCFCancelado) FROM VendaItemECF WHERE Id = 9870201"),
                  "130|50");
        EXPECT_EQ(cupomteste::Historico(9870101),
                  std::vector<std::string>{"Operação.....: Cancelamento de passagem ECF\r\n"
                                           "Data e hora..: DH ( Servidor ) \r\n"
                                           "Seccionamento: 98701 - RODOVIÁRIA CUPOM\r\nUsuário......: S987 - MARIA\r\n"
                                           "COO Cancelado: 130\r\nCCF Cancelado: 50\r\n"});
        EXPECT_EQ(cupomteste::Historico(9870102).size(), 1u);

        const e2e::RespostaPdv repetida = chamar(Argumentos("EC987000001", 1));
        ASSERT_EQ(repetida.Erro, "");
        EXPECT_FALSE(repetida.Saidas.at(0).as_bool());
        EXPECT_EQ(cupomteste::Historicos(), "2");

        const e2e::RespostaPdv recusada = chamar(Argumentos("EC987000999", 1));
        EXPECT_EQ(recusada.Erro, "Dados ECF e passagem não encontrada!");
    }

    static inline e2e::Servidor* servidor_ = nullptr;
};

TEST_F(CancelamentoCOOPdv, CancelACouponByNumberOverRest)
{
    Percorrer([](bj::array entradas) { return PorRest(servidor_->HttpPort, std::move(entradas)); });
}

TEST_F(CancelamentoCOOPdv, CancelACouponByNumberOverTcp)
{
    e2e::TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(e2e::Pdv("CAIXA-01", "7")).as_object().contains("session"));
    const e2e::TransportePdv tcp = e2e::PorTcp(pdv);
    Percorrer([&](bj::array entradas) { return tcp("TSMPAFECF", "CancelarBilheteECFCOO", std::move(entradas)); });
}

} // namespace
