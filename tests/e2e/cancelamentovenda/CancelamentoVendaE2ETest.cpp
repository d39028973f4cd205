// The sale cancellations served by korvane-servidor: a point of sale over TCP cancels a sale from its
// ticket and payment packets; a web client over REST abandons an unfinished sale with the var
// cancellation request, and is refused on a confirmed one.
#include "common/uTipo/Substituicao.h"
#include "platform/json/Marshal.h"
#include "tests/db/cancelamentovenda/CancelamentoVendaMundo.h"
#include "tests/e2e/bpe/ServidorBPe.h"
#include "tests/support/PacotePassagem.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>

using e2e::Pdv;
using e2e::TcpClient;
using namespace cancelamentovenda;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// Drives sale cancellation through the running server, then reads the result back from the
// database. The server starts once for the suite, while the base rows are written again before
// each test, so a test may cancel sales and tickets without disturbing the next. Each test adds
// its own sales to that base, sends its requests and compares the answers before it looks at the
// tables. Both tests cover a success and a refusal.
class CancelamentoVendaE2E : public e2ebpe::SuiteBPe {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" with terminal 7
        IniciarServidor();
    }
    static void TearDownTestSuite()
    {
        // The server stops before the rows are deleted, so no request can still be using them.
        PararServidor();
        ExecRaw(kLimpar);
    }
    void SetUp() override { ExecRaw(Mundo()); }
};

} // namespace

TEST_F(CancelamentoVendaE2E, SaleFromItsTwoPacketsOverTcp)
{
    // Ticket 9900101 already has status C while 9900102 keeps the default, so 9900102 alone causes
    // the first refusal.
    ExecRaw(Venda(9900001, 1) + Bilhete{9900101, "ECF", "1", "01", "C"}.Sql() + Bilhete{9900102, "ECF"}.Sql() +
            " INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (9900001, 9900101), (9900001, 9900102);");
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The payment packet names card 9900501 in one row and cheque 9900601 in the other, with 0 for
    // the id a row lacks. The last two checks look for these ids.
    const auto argumentos = [](const std::vector<LinhaPassagem>& passagens) {
        return bj::array{9900001, kUsuario, korvane::test::PacoteJson(PacotePassagens(passagens)),
                         korvane::test::PacoteJson(PacotePagamentos({{38, 9900501, 0}, {28, 0, 9900601}})), "desistiu"};
    };

    // An ECF ticket still valid refuses the whole sale.
    const bj::value recusa = pdv.Execute("TSMVendas.CancelarVenda", argumentos({{9900101, "ECF"}, {9900102, "ECF"}}));
    ASSERT_TRUE(recusa.as_object().contains("error")) << bj::serialize(recusa);
    EXPECT_EQ(std::string(recusa.at("error").as_string()),
              "Erro ao cancelar venda \"Passagem \"ECF\" cancele primeiro o processo na ECF\"");
    EXPECT_TRUE(VendasCanceladas().empty());

    // With the second ticket cancelled by hand, the identical call succeeds on the same
    // connection.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = 9900102");
    const bj::value r = pdv.Execute("TSMVendas.CancelarVenda", argumentos({{9900101, "ECF"}, {9900102, "ECF"}}));
    EXPECT_EQ(bj::serialize(r), R"({"result":[true]})");
    EXPECT_EQ(VendasCanceladas().size(), 1u);
    EXPECT_EQ(Registros(), (V{"9900101|9900901|9900001|desistiu", "9900102|9900901|9900001|desistiu"}));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CartaoPOSCancelado WHERE CartaoPOS_Id = 9900501"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ChequeCancelado WHERE Cheque_Id = 9900601"), "1");
}

TEST_F(CancelamentoVendaE2E, AbandonedSaleWithTheVarRequestOverRest)
{
    ExecRaw(Venda(9900001, 0) + Venda(9900002, 1) + Bilhete{9900101}.Sql() + ItemBPe(9900001, 9900101));
    // The date and time are fixed in the request, so the stored record can be compared exactly:
    // 2027-03-10 and 09:15:00 come from here, not from the clock.
    auto pedido = [](int venda) {
        auto d = std::make_shared<TVendaCancelamento>();
        d->SetVenda_Id(venda);
        d->SetUsuario_Id(kUsuario);
        d->SetDataOperacao(rtl::EncodeDate(2027, 3, 10));
        d->SetHoraOperacao(rtl::EncodeTime(9, 15, 0, 0));
        d->SetObs("desistiu no balcão");
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22CancelarVendaPDV%22/", Web(),
                                 json::Serialize(bj::object{{"_parameters", bj::array{json::Marshal(d)}}}), 10s);
    };
    const auto r = pedido(9900001);
    ASSERT_EQ(r.Status, 200) << r.Body;
    // REST answers the first value: the var request, back as sent.
    EXPECT_NE(r.Body.find("uTipo.TVendaCancelamento"), std::string::npos) << r.Body;
    // The text stops before the accented letter, so the match does not depend on how the JSON
    // writes it.
    EXPECT_NE(r.Body.find("desistiu no balc"), std::string::npos) << r.Body;
    EXPECT_EQ(VendasCanceladas(), V{"9900001|9900901|2027-03-10|09:15:00|desistiu no balcão"});
    EXPECT_EQ(Situacao("9900101"), "9900101:C");
    // The sale was inserted with 0, so abandoning it also sets this flag.
    EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9900001"), "1");

    const auto recusa = pedido(9900002);
    EXPECT_NE(recusa.Status, 200);
    EXPECT_NE(recusa.Body.find("Erro ao cancelar venda PDV: Não é possível cancelar uma venda já confirmada!"),
              std::string::npos)
        << recusa.Body;
}
