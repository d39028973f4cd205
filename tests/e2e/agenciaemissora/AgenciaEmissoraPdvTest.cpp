// The internet-payment confirmation served by korvane-servidor, as a point of sale calls it over TCP and
// a web client over REST, against the local fake of the sales API: an approval confirms the sale, a
// pending status answers false, a blank address is refused with its message.
#include "tests/db/agenciaemissora/AgenciaEmissoraMundo.h"

#include "tests/fakes/FakeApiVendas.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <chrono>

using namespace agenciaemissora;
using e2e::Pdv;
using e2e::TcpClient;
using fakes::FakeApiVendas;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

const char* const kToken = "4e07408562bedb8b60ce05c1decfe3ad16b72230967de01f640b7e4729b49fce";

class AgenciaEmissoraPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        api_ = new FakeApiVendas;
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        delete api_;
        ExecRaw(kLimpar + "; DELETE FROM Parametro WHERE Nome IN ('APIv4URL', 'APIv4Authorization')");
    }
    void SetUp() override
    {
        ExecRaw(Mundo() + " UPDATE Venda SET Confirmada = 0 WHERE Id = 9920001;");
        ExecRaw("DELETE FROM Parametro WHERE Nome IN ('APIv4URL', 'APIv4Authorization');"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('APIv4URL', " + korvane::test::QuotedRaw(api_->UrlBase(true)) +
                "), ('APIv4Authorization', '" + kToken + "')");
    }

    static std::pair<int, bj::value> Rest(const std::string& metodo, const bj::array& argumentos)
    {
        const auto r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22" + metodo + "%22/",
                                         {{"Authorization", e2e::Basic("web", "Senha")}},
                                         bj::serialize(bj::object{{"_parameters", argumentos}}), 10s);
        return {r.Status, bj::parse(r.Body)};
    }
    static std::string Confirmada() { return ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9920001"); }

    static inline FakeApiVendas* api_ = nullptr;
    static inline e2e::Servidor* servidor_ = nullptr;
};

} // namespace

TEST_F(AgenciaEmissoraPdv, InternetPaymentConfirmationOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // Still pending: false, the sale as it was.
    api_->RespostaStatusPagamento(FakeApiVendas::StatusPagamento({"Aprovado", "Pendente"}));
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.ConfirmarPagamentoVendaInternet", {9920001})), R"({"result":[false]})");
    EXPECT_EQ(Confirmada(), "0");

    // Approved over REST: true and the sale confirmed.
    api_->RespostaStatusPagamento(FakeApiVendas::StatusPagamento({"Pendente", "Aprovado"}));
    const auto [status, rest] = Rest("ConfirmarPagamentoVendaInternet", {9920001});
    ASSERT_EQ(status, 200) << bj::serialize(rest);
    EXPECT_EQ(bj::serialize(rest), "true"); // REST answers the result alone
    EXPECT_EQ(Confirmada(), "1");

    const auto pedidos = api_->Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    for (const auto& p : pedidos) {
        EXPECT_EQ(p.Alvo, "/api/v4/sales/zgv/payment_status/9920001");
        EXPECT_EQ(p.Cabecalho("Authorization"), kToken);
    }

    // A blank address: the message reaches the client, no request goes out.
    e2e::SetParametro("APIv4URL", " ");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.ConfirmarPagamentoVendaInternet", {9920001})),
              R"({"error":"Parâmetro não configurado para confirmar pagamento venda internet: APIv4URL"})");
    EXPECT_EQ(api_->Pedidos().size(), 2u);
}
