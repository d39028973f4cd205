// A paid sale confirmed at korvane-servidor as the point of sale confirms it: ConfirmarVendaPagamento_Id
// with its request object over TCP and over REST, on the confirmation tests' small world
// (tests/db/confvenda/ConfirmacaoFixture.h).
#include "platform/json/Marshal.h"
#include "tests/db/confvenda/ConfirmacaoFixture.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/ServerProcess.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

using e2e::Pdv;
using e2e::TcpClient;
using namespace std::chrono_literals;
namespace bj = boost::json;
using confvendatest::V;

namespace {

// The requests go through the server, while the results are read back through the confvendatest
// helpers, so an answer of true is not enough for a test to pass: the rows must match too. Each
// test works on sale numbers of its own.
class ConfirmacaoPdv : public e2e::EventoNoServidor<confvendatest::kMundo> {
protected:
    // Runs before each test, since a confirmation changes fares and marks the sale as confirmed;
    // without it a rerun would meet rows already discounted.
    void SetUp() override { confvendatest::ReiniciarMundo(); }

    // Three tickets of 50.00 + 5.00 and a payment 0.01 above what they are worth after a 10.00 discount.
    static void VendaDeTresBilhetes(int venda, int primeiro)
    {
        // The tickets take three consecutive ids from primeiro on, so the ranges of two sales in
        // one test must not overlap. They are worth 3 x 55.00 = 165.00, less the discount 155.00;
        // the payment is 155.01.
        confvendatest::Bilhetes({{primeiro, venda, "50", "5"}, {primeiro + 1, venda, "50", "5"}, {primeiro + 2, venda, "50", "5"}});
        confvendatest::Pagar(venda, "155.01");
    }
    // Holds only for VendaDeTresBilhetes confirmed with a discount of 10. A change to the fares,
    // the payment or the discount means new figures here.
    static V Esperado(int primeiro)
    {
        // 10.00 over three tickets gives 3.33 each, and 50.00 - 3.33 = 46.67; with the 5.00 the
        // total is 51.67. Three times 3.33 is 9.99, so the last ticket takes 3.34 and ends at
        // 46.66 and 51.66. That cent also moves the last column: 4.5 % of 51.67 rounds to 2.33, of
        // 51.66 to 2.32.
        return {std::to_string(primeiro) + "|46.6700|46.6700|46.6700|3.3300|5.0000|Desconto no guichê|51.6700|6.2000|2.3300",
                std::to_string(primeiro + 1) + "|46.6700|46.6700|46.6700|3.3300|5.0000|Desconto no guichê|51.6700|6.2000|2.3300",
                // the residue of 0.01 raises the last fare only
                std::to_string(primeiro + 2) + "|46.6700|46.6600|46.6600|3.3400|5.0000|Desconto no guichê|51.6600|6.2000|2.3200"};
    }
};

} // namespace

TEST_F(ConfirmacaoPdv, PointOfSaleConfirmsASaleOverTcp)
{
    VendaDeTresBilhetes(84001, 84101);
    TcpClient pdv(servidor_->TcpPort);
    // The session has to exist before the call is made on the same connection.
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value r = pdv.Execute("TSMPagamento.ConfirmarVendaPagamento_Id", {json::Marshal(confvendatest::Pedido(84001, 10))});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // Over TCP the outputs come as an array, here with the method's result alone; REST answers the
    // same call with a bare true.
    EXPECT_EQ(r.at("result"), (bj::array{true}));
    EXPECT_EQ(confvendatest::Passagens(84001), Esperado(84101));
    EXPECT_EQ(confvendatest::Confirmada(84001), "1");

    // A discount the fares cannot hold is refused under the method's prefix, with nothing written.
    confvendatest::Bilhetes({{84201, 84002, "20"}});
    // The only ticket has a fare of 20.00, less than the discount of 25. The text is compared
    // whole, with its prefix and the decimal comma of 25,00.
    bj::value erro = pdv.Execute("TSMPagamento.ConfirmarVendaPagamento_Id", {json::Marshal(confvendatest::Pedido(84002, 25))});
    EXPECT_EQ(bj::serialize(erro),
              R"({"error":"Erro ao confirmar venda e pagamentos: O desconto de 25,00 é maior que as tarifas das passagens da venda."})");
    // The refusal must leave both the fare and the sale's state as they were, so both are read
    // again.
    EXPECT_EQ(confvendatest::Tarifas(84002), V{"84201|20.0000"});
    EXPECT_EQ(confvendatest::Confirmada(84002), "0");
}

TEST_F(ConfirmacaoPdv, WebClientConfirmsASaleOverRest)
{
    VendaDeTresBilhetes(84003, 84301);
    // %22 is a quotation mark: DataSnap puts "update" before the method name of a POST unless the
    // name is quoted. The body is the request object itself, with no list of parameters around it.
    auto r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMPagamento/%22ConfirmarVendaPagamento_Id%22/",
                               Web(), bj::serialize(json::Marshal(confvendatest::Pedido(84003, 10))), 20s);
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(bj::parse(r.Body), bj::value(true));
    EXPECT_EQ(confvendatest::Passagens(84003), Esperado(84301));
    EXPECT_EQ(confvendatest::Confirmada(84003), "1");
    // The cent left over from 10.00 - 3 x 3.33 is also reported in the service log, with a decimal
    // comma.
    const std::string log = servidor_->ServiceLog();
    EXPECT_NE(log.find("Residuo calculado: 0,01"), std::string::npos) << log;
    EXPECT_NE(log.find("Residuo aplicado: 0,01"), std::string::npos) << log;

    // The surcharge road over REST: rows per ticket, the fares left alone.
    confvendatest::Bilhetes({{84311, 84004, "60"}, {84312, 84004, "40"}});
    auto s = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMPagamento/%22ConfirmarVendaPagamento_Id%22/",
                               Web(), bj::serialize(json::Marshal(confvendatest::Pedido(84004, 0, 10))), 20s);
    ASSERT_EQ(s.Status, 200) << s.Body;
    // The surcharge of 10 is shared in proportion to the fares: 60 of 100 gives 6.00 and 40 of 100
    // gives 4.00.
    EXPECT_EQ(confvendatest::Acrescimos(84004), (V{"84311|6.0000", "84312|4.0000"}));
    EXPECT_EQ(confvendatest::Tarifas(84004), (V{"84311|60.0000", "84312|40.0000"}));
}

TEST_F(ConfirmacaoPdv, TheExampleConfirmsTheDemoSale)
{
    using korvane::test::ExecRaw;
    // Clears the ids of the demo sale and its tickets before the seeds run. The agencies are
    // removed by id and by code, as an old row could clash with the new ones on either.
    ExecRaw("DELETE FROM Venda WHERE Id = 84000; DELETE FROM VendaItemBPe WHERE Venda_Id = 84000;"
            " DELETE FROM VendaPagamento WHERE Venda_Id = 84000;"
            " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 84000 AND 84002;"
            " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 84000 AND 84002;"
            " DELETE FROM Seccionamento WHERE Id IN (2, 5) OR Codigo IN ('0002', '0005');" +
            korvane::test::Cenario()
                .Agencia(2, "0002", "Rodoviária do Tietê").Com("Localidade_Id", 84001)
                .Agencia(5, "0005", "Rodoviária de Belo Horizonte").Com("Localidade_Id", 84003)
                .Sql() +
            " INSERT INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('SP', 'MG', 0.6)");
    ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/MyOrb/298_ConfirmacaoVenda.sql")), "MyOrb");
    ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/298_ConfirmacaoVenda.sql")));
    // The example file is sent as it stands, so a change to its sale or discount must be carried
    // into the figures expected below.
    auto r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMPagamento/%22ConfirmarVendaPagamento_Id%22/",
                               Web(), korvane::test::ReadText(korvane::test::SourcePath("exemplos/confirmacao-venda.json")), 20s);
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(bj::parse(r.Body), bj::value(true));
    // SP tickets taxed on the ticket total: ICMS 0.6 % of 91.07 (0.546) and other taxes 4.5 % of the tests' world.
    EXPECT_EQ(confvendatest::Passagens(84000),
              (V{"84000|86.5700|86.5700|86.5700|3.3300|3.5300|Desconto de fidelidade|91.0700|0.5500|4.1000",
                 "84001|86.5700|86.5700|86.5700|3.3300|3.5300|Desconto de fidelidade|91.0700|0.5500|4.1000",
                 "84002|86.5700|86.5600|86.5600|3.3400|3.5300|Desconto de fidelidade|91.0600|0.5500|4.1000"}));
    // The fares above split a discount of 10.00 as in the other sales, 3.33 + 3.33 + 3.34, with
    // the odd cent on the last ticket.
    EXPECT_EQ(confvendatest::Confirmada(84000), "1");
}
