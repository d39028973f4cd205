// Removing tickets, a sale and a discount line at korvane-servidor as the point of sale (TCP) and a web
// client (REST) do it, on the deletion tests' small world (tests/db/exclusao/ExclusaoFixture.h), with
// a local stand-in of the BPe service for the status of the BPe ticket's key; one refusal each way.
#include "host/uHistoricoPassagem.h"
#include "platform/json/Marshal.h"
#include "tests/db/exclusao/ExclusaoFixture.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/fakes/FakeBPe.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/ServerProcess.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using e2e::Pdv;
using e2e::TcpClient;
using namespace std::chrono_literals;
namespace bj = boost::json;
using namespace exclusaotest;

namespace {

class ExclusaoPdv : public e2e::EventoNoServidor<kMundo> {
protected:
    static void SetUpTestSuite()
    {
        e2e::EventoNoServidor<kMundo>::SetUpTestSuite();
        fake_ = new fakes::FakeBPe;
    }
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kMundo>::TearDownTestSuite();
        delete fake_;
        ExecRaw(kLimpar);
    }
    void SetUp() override
    {
        ReiniciarMundo();
        ExecRaw("UPDATE Parametro SET Valor = '" + fake_->UrlBase() + "' WHERE Nome = 'ApiBPeHostHomologacao'");
        fake_->Responder(fakes::RespostaBPe::Status101);
    }
    static bj::value Historico()
    {
        // The note names ticket 9470101, the one whose lines Linha finds. The same JSON value
        // serves as a TCP argument and, serialized, as a REST body.
        auto h = std::make_shared<THistoricoPassagem>(9470101, "Exclusão de desconto", "9471", "Agência da Exclusão", "9470", "caixa", "Caixa", "",
                                                      "Desconto removido");
        return json::Marshal(h);
    }
    static std::string Linha(const char* tipo)
    {
        // The table keeps the ticket number padded to ten digits, 9470101 as 0009470101. The id
        // comes back as text: REST puts it in the path, the TCP test turns it into a number.
        return ScalarRaw(std::string("SELECT Id FROM MyOrb.DescontoItem WHERE Bilhete = '0009470101' AND Tipo = '") + tipo + "'");
    }
    static inline fakes::FakeBPe* fake_ = nullptr;
};

} // namespace

TEST_F(ExclusaoPdv, PointOfSaleRemovesOverTcp)
{
    // The second number is the base of the sale's ticket numbers: 9470100 goes with tickets
    // 9470101 and 9470103, 9470300 with 9470301.
    Venda(9470001, 9470100);
    Venda(9470003, 9470300);
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.ExcluirDescontoItem", {std::stoi(Linha("Cupom")), Historico()})),
              R"({"result":[]})");
    // This call sends the bare number and 0 as the last argument; the next sends the ten-digit
    // form and the ticket's id. Both must find their ticket.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.ExcluirItem", {"09470", "PF", "A", "01", "9470101", 0})),
              R"({"result":[]})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.ExcluirItem", {"09470", "BPE", "1", "01", "0009470103", 9470103})),
              R"({"result":[]})");
    // Two tickets were removed and one request arrived, so the PF ticket caused none.
    EXPECT_EQ(fake_->Pedidos().size(), 1u) << "the BPe ticket's key was asked";
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.ExcluirVenda_v2", {9470001})), R"({"result":["",true]})");
    EXPECT_EQ(Resto(9470001, 9470100), V{"MSATA63=1"}) << "the BPe ticket's history note only";
    EXPECT_EQ(Utilizado(9470101), "0");

    // A ticket of a confirmed sale is refused under the method's prefix, nothing removed.
    const V antes = Resto(9470003, 9470300);
    const bj::value erro = pdv.Execute("TSMVendas.ExcluirItem", {"09470", "PF", "A", "01", "9470301", 0});
    ASSERT_TRUE(erro.as_object().contains("error")) << bj::serialize(erro);
    // rfind with position 0 tests how the text starts, leaving what follows the message free.
    EXPECT_EQ(std::string(erro.at("error").as_string()).rfind("ExcluirItem - Não é possível excluir uma venda já confirmada! ", 0), 0u)
        << bj::serialize(erro);
    // The same refusal takes another shape here: a normal result with the message, without the
    // method's prefix, and false as the second value.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.ExcluirVenda_v2", {9470003})),
              R"({"result":["Não é possível excluir uma venda já confirmada!",false]})");
    EXPECT_EQ(Resto(9470003, 9470300), antes);
}

TEST_F(ExclusaoPdv, WebClientRemovesOverRest)
{
    Venda(9470001, 9470100);
    const std::string base = "/datasnap/rest/TSMVendas/";
    // The discount line with its history note in the body.
    auto d = e2e::HttpExchange(servidor_->HttpPort, "POST", base + "%22ExcluirDescontoItem%22/" + Linha("Cupom") + "/", Web(),
                               bj::serialize(Historico()), 20s);
    EXPECT_EQ(d.Status, 200) << d.Body;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '09470' AND CBILHET = '0009470101'"), "2");

    // One in a cash closing is refused with the method's prefix.
    ExecRaw("UPDATE MyOrb.DescontoItem SET DataCaixa = '2027-01-05' WHERE Id = " + Linha("Guichê"));
    // %22 is an encoded double quote: the POST calls quote the method name, the GET calls below do
    // not.
    auto recusa = e2e::HttpExchange(servidor_->HttpPort, "POST", base + "%22ExcluirDescontoItem%22/" + Linha("Guichê") + "/",
                                    Web(), bj::serialize(Historico()), 20s);
    EXPECT_NE(recusa.Status, 200);
    EXPECT_EQ(bj::parse(recusa.Body),
              (bj::value{{"error", "Erro ao excluir desconto item: Este registro já está vinculado ao caixa."}}));

    auto item = e2e::Get(servidor_->HttpPort, base + "ExcluirItem/09470/BPE/1/01/9470103/0/", Web());
    EXPECT_EQ(item.Status, 200) << item.Body;
    auto v2 = e2e::Get(servidor_->HttpPort, base + "ExcluirVenda_v2/9470001/", Web());
    EXPECT_EQ(v2.Status, 200) << v2.Body;
    // REST answers the first value: pMsg, empty when the sale went.
    EXPECT_EQ(bj::parse(v2.Body), bj::value("")) << v2.Body;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda WHERE Id = 9470001"), "0");
    // 9470103 was removed by its own call and 9470101 was not, so the two ticket counts tell
    // removing a ticket from removing its sale.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id = 9470103"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id = 9470101"), "1") << "the sale goes, its tickets stay";
}
