// A sale's payments sent to korvane-servidor as the point of sale sends them: GerarPagamento_EmpresaV2
// over TCP and over REST, on the payment tests' small world (tests/db/pagamento/PagamentoFixture.h).
#include "tests/db/pagamento/PagamentoFixture.h"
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
using pagamentotest::V;

namespace {

using Lote = std::vector<std::shared_ptr<TVendaPagamentoEmpresa>>;

// The world is put back before each test, so the row lists and sums below can be compared whole,
// without leaving out what another test wrote.
class PagamentoPdv : public e2e::EventoNoServidor<pagamentotest::kMundo> {
protected:
    void SetUp() override { pagamentotest::ReiniciarMundo(); }
};

// Cash 30 + 20, a debit with its receipt and the passenger's wallet for 60, on one sale.
bj::value Venda(int venda)
{
    // The four payments come to 30 + 20 + 15 + 60 = 125. The NSU is built from the sale number,
    // NSU80001 for sale 80001, so the two sales do not share one.
    return pagamentotest::Lista(Lote{pagamentotest::Dinheiro(30, venda), pagamentotest::Dinheiro(20, venda),
                                     pagamentotest::Cartao(tpDebito, "CD", 15, "NSU" + std::to_string(venda), "AUT", venda),
                                     pagamentotest::Carteira(60, venda)});
}

// What the server stores differs from what was sent: the two cash payments become one row of 50,
// and the wallet's 60 is split into two rows of 30. The sum is still 50 + 15 + 30 + 30 = 125.
V Esperado(int venda)
{
    const std::string v = std::to_string(venda);
    return {v + "|Dinheiro|50.0000|1", v + "|Cartão de débito|15.0000|1", v + "|Carteira digital|30.0000|1",
            v + "|Carteira digital|30.0000|1"};
}

} // namespace

TEST_F(PagamentoPdv, PointOfSalePaysASaleOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value r = pdv.Execute("TSMPagamento.GerarPagamento_EmpresaV2", {Venda(80001)});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // The out Resultado, then the result.
    EXPECT_EQ(r.at("result"), (bj::array{1000, true}));
    // Read straight from the database, so the test covers what was stored and not just the answer.
    // The single posting carries the cash total of 50.
    EXPECT_EQ(pagamentotest::Pagamentos(), Esperado(80001));
    EXPECT_EQ(pagamentotest::Postagens(), V{"Venda|80001|80001|50.0000"});
    EXPECT_EQ(pagamentotest::Creditos().back(), "novo|20.0000|NÃO|Cashback saldo");

    // A cash payment of 0 is refused. The refusal comes back as an "error" object on the same
    // connection, and its whole text is compared.
    bj::value erro = pdv.Execute("TSMPagamento.GerarPagamento_EmpresaV2",
                                 {pagamentotest::Lista(Lote{pagamentotest::Dinheiro(0)})});
    EXPECT_EQ(bj::serialize(erro), R"({"error":"Erro ao finalizar acerto: Acerto TEF sem valor"})");
}

TEST_F(PagamentoPdv, WebClientPaysASaleOverRest)
{
    // The packet is the request body itself here, not wrapped in "_parameters". The %22 pair puts
    // the method name in quotes.
    auto r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMPagamento/%22GerarPagamento_EmpresaV2%22/",
                               Web(), bj::serialize(Venda(80002)), 20s);
    ASSERT_EQ(r.Status, 200) << r.Body;
    // A REST answer keeps the first value: the out Resultado.
    EXPECT_EQ(bj::parse(r.Body), bj::value(1000));
    // The same four rows as over TCP, under this test's own sale number.
    EXPECT_EQ(pagamentotest::Pagamentos(), Esperado(80002));
}

TEST_F(PagamentoPdv, TheExamplePaysTheDemoSale)
{
    using korvane::test::ExecRaw;
    // Clears the keys the seed scripts are about to insert. The agency is deleted by Id and by
    // code, since either could already be taken, and then created again as Id 2 with code 0002.
    ExecRaw("DELETE FROM Pessoa WHERE Id = 80500; DELETE FROM PessoaFisica WHERE Pessoa_Id = 80500;"
            " DELETE FROM Venda WHERE Id = 80500; DELETE FROM Seccionamento WHERE Id = 2 OR Codigo = '0002';"
            " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 80500 AND 80599;"
            + korvane::test::Cenario().Agencia(2, "0002", "Rodoviária do Tietê").Sql());
    // The MyOrb script runs against its own database, before the ZGV one.
    ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/MyOrb/290_Pagamento.sql")), "MyOrb");
    ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/290_Pagamento.sql")));
    // The example file is sent exactly as it stands in the source tree, so a change to it or to
    // the seed scripts has to be matched by the figures below.
    auto r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMPagamento/%22GerarPagamento_EmpresaV2%22/",
                               Web(), korvane::test::ReadText(korvane::test::SourcePath("exemplos/pagamento-venda.json")), 20s);
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(bj::parse(r.Body), bj::value(1000));
    EXPECT_EQ(pagamentotest::Pagamentos(), (V{"80500|Dinheiro|50.0000|1", "80500|Cartão de débito|58.8000|1",
                                              "80500|Carteira digital|30.0000|1", "80500|Carteira digital|50.0000|1"}));
    // The two items marked Pagamento go with the two wallet rows above, 30 and 50; the third item
    // stays unused.
    EXPECT_EQ(korvane::test::ColumnRaw("SELECT CONCAT(Id, '|', Utilizado) FROM CarteiraDigitalItem WHERE CarteiraDigital_Id = 80500"
                                       " ORDER BY Id"),
              (V{"80501|Pagamento", "80502|Pagamento", "80503|Não"}));
    // The shares per ticket must add up to what was paid: 50 + 58.80 + 30 + 50 = 188.80. There is
    // no WHERE, so this counts on SetUp having left no other sale's rows.
    EXPECT_EQ(korvane::test::ScalarRaw("SELECT SUM(Valor) FROM VendaPagamentoPassagem"), "188.8000");
}
