// Card transactions and card-operator balances served by korvane-servidor, called as a point of sale
// calls them over TCP and as a web client over REST: the company's terminal transaction comes back as
// the request object with the ids written, and the sale's card-operator balance as an out value.
#include "common/uTipo/Pagamento.h"
#include "platform/json/Marshal.h"
#include "tests/db/tef/TefFixture.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <tuple>

namespace bj = boost::json;
using namespace std::chrono_literals;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

// The server and its seeded data are shared by the tests of the suite, as the static members show,
// so rows one test writes are still there for the next unless they are deleted.
class TefPdv : public e2e::EventoNoServidor<teftest::kMundo> {
protected:
    // Runs before each test. The first test counts VendaPagamentoItem without a WHERE, which only
    // works from an empty table; VendaTransacaoCartao is left alone here, and the balance test
    // resets it itself.
    void SetUp() override { ExecRaw("DELETE FROM VendaPagamento; DELETE FROM VendaPagamentoItem; DELETE FROM VendaPagamentoSituacao"); }

    // The %22 pair puts the method name in double quotes, which DataSnap's REST convention needs
    // for a POST to reach the method under its own name, without the "update" prefix. The body
    // goes out as given: with a single parameter, the bare object is enough and no "_parameters"
    // array is built.
    static e2e::RawHttpReply Post(const std::string& classe, const std::string& metodo, const std::string& corpo)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/" + classe + "/%22" + metodo + "%22/", Web(),
                                 corpo, 20s);
    }
};

// Builds a debit of 87.90 in which only the NSU varies between callers. The ids and the instalment
// count are left unset, because the tests check that the server fills them in.
std::shared_ptr<TVendaPagamentoEmpresa> Transacao(const std::string& nsu)
{
    auto p = std::make_shared<TVendaPagamentoEmpresa>();
    p->Venda_Id = 81001;
    p->Tipo = "CD";
    p->Agencia_Id = 81001;
    p->Agencia_Codigo = "8101";
    p->Usuario_Id = 81001;
    p->Valor = rtl::Currency(87.9L);
    p->Empresa_Id = 81050;
    // Taken afresh on each call, so a repeated transaction can carry a different registration time
    // and must still be recognised as the same one.
    p->DataHoraRegistro = rtl::Now();
    p->VendaPagamentoItem = std::make_shared<TVendaPagamentoItem>();
    TVendaPagamentoItem& i = *p->VendaPagamentoItem;
    i.Operacao = "Débito";
    i.Operadora = "REDE";
    i.AutorizacaoCodigo = "E2E01";
    i.EstabelecimentoCodigo = "EST-81";
    i.ComprovanteNSU = nsu;
    i.CartaoNumero = "6370******0001";
    i.CartaoBandeira = "ELO";
    i.DataHoraTransacao = rtl::EncodeDateTime(2027, 3, 6, 9, 0, 0, 0);
    i.Gateway = "TEF";
    return p;
}

// The ids the server wrote for the transaction, read back.
void ConferirDevolvido(const std::shared_ptr<TVendaPagamentoEmpresa>& p, const std::string& nsu)
{
    // A failed ASSERT leaves only this helper, not the calling test; here it keeps the lines below
    // from dereferencing a null pointer.
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->VendaPagamentoItem);
    // The request carried the short code "CD"; the answer and the stored row both hold the full
    // description.
    EXPECT_EQ(p->Tipo, "Cartão de débito");
    EXPECT_EQ(p->VendaPagamentoItem->QtdParcela, 1);
    // ScalarRaw gives text, hence the conversion. Looking the row up by NSU ties the returned id
    // to what was really stored, not merely to some non-zero number.
    EXPECT_EQ(std::to_string(p->Id), ScalarRaw("SELECT VendaPagamento_Id FROM VendaPagamentoItem WHERE ComprovanteNSU = '" + nsu + "'"));
    EXPECT_EQ(std::to_string(p->VendaPagamentoItem->Id), ScalarRaw("SELECT Id FROM VendaPagamentoItem WHERE ComprovanteNSU = '" + nsu + "'"));
    // The Empresa_Id of the request is stored as PessoaEmpresa_Id, and the amount reads back with
    // four decimals.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Tipo, Valor, PessoaEmpresa_Id) FROM VendaPagamento WHERE Id = " + std::to_string(p->Id)),
              "Cartão de débito|87.9000|81050");
}

TEST_F(TefPdv, PointOfSaleRecordsATerminalTransactionOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value tcp = pdv.Execute("TSMPagamento.GravarTransacaoTEF_Empresa", {json::Marshal(Transacao("81000701"))});
    ASSERT_TRUE(tcp.as_object().contains("result")) << bj::serialize(tcp);
    const bj::array& r = tcp.at("result").as_array();
    ASSERT_EQ(r.size(), 1u); // the request object, a var argument; no result
    EXPECT_EQ(r[0].at("type"), "uTipo.TVendaPagamentoEmpresa");
    ConferirDevolvido(json::Unmarshal<TVendaPagamentoEmpresa>(r[0]), "81000701");

    // The same transaction again: the first payment's id comes back, nothing new is written.
    bj::value again = pdv.Execute("TSMPagamento.GravarTransacaoTEF_Empresa", {json::Marshal(Transacao("81000701"))});
    ASSERT_TRUE(again.as_object().contains("result")) << bj::serialize(again);
    EXPECT_EQ(json::Unmarshal<TVendaPagamentoEmpresa>(again.at("result").at(0))->Id,
              json::Unmarshal<TVendaPagamentoEmpresa>(r[0])->Id);
    // Must come before the REST call below, which adds a second item to the table.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamentoItem"), "1");

    auto rest = Post("TSMPagamento", "GravarTransacaoTEF_Empresa", bj::serialize(json::Marshal(Transacao("81000702"))));
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    // Over REST the body is the filled-in object itself, with no "result" array around it.
    ConferirDevolvido(json::Unmarshal<TVendaPagamentoEmpresa>(bj::parse(rest.Body)), "81000702");

    // The NSU is new, so the refusal comes from the amount and not from a match with an earlier
    // transaction.
    auto zero = Transacao("81000703");
    zero->Valor = rtl::Currency();
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPagamento.GravarTransacaoTEF_Empresa", {json::Marshal(zero)})),
              R"({"error":"Erro ao gravar transação TEF Empresa: Valor da transação R$ 0,00"})");
    // A JSON null in place of the object is refused with a message naming the parameter.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPagamento.GravarTransacaoTEF_Empresa", {nullptr})),
              R"({"error":"Parâmetro não informado: pVendaPagamento"})");
}

TEST_F(TefPdv, TheSalesCardOperatorBalanceIsAnOutValue)
{
    // Sale 81001 has 100 sold less 30 returned, so 70 and True. Sale 81002 has only a return, and
    // the expected answer is 0 and False, not -30.
    ExecRaw("DELETE FROM VendaTransacaoCartao;"
            " INSERT INTO VendaTransacaoCartao (Tipo, SeccionamentoCartaoZuCard_Id, Venda_Id, Valor) VALUES"
            " ('Venda', 81003, 81001, 100), ('Devolução', 81003, 81001, 30), ('Devolução', 81003, 81002, 30)");
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The out value, then the result.
    for (const auto& [venda, valor, vendido] : {std::tuple{81001, 70.0, true}, std::tuple{81002, 0.0, false}}) {
        SCOPED_TRACE(venda);
        bj::value r = pdv.Execute("TSMVendas.VendaCartaoZuCARD", {venda});
        ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
        ASSERT_EQ(r.at("result").as_array().size(), 2u);
        EXPECT_EQ(r.at("result").at(0).to_number<double>(), valor);
        EXPECT_EQ(r.at("result").at(1), vendido);
    }

    // A REST answer keeps the first value: the out vValor.
    auto rest = e2e::Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/VendaCartaoZuCARD/81001", Web());
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    // The boolean that TCP returns as second value is absent here.
    EXPECT_EQ(rest.Json().to_number<double>(), 70);
}

// ---- The example beside the README ---------------------------------------------------------------

// Agency 0002 and the web user of the demo, for the demo rows of the card-operator seed file.
const std::string kDemo =
    "DELETE FROM SeccionamentoCartaoZucard WHERE Seccionamento_Id = 2; DELETE FROM Seccionamento WHERE Id = 2 OR Codigo = '0002';"
    + korvane::test::Cenario().Agencia(2, "0002", "Rodoviária do Tietê").Com("Tipo", "Agência Própria").Sql() +
    " UPDATE Parametro SET Valor = 'pdvweb' WHERE Nome = 'DataSnapWebUser';"
    " UPDATE Parametro SET Valor = 'demo-senha' WHERE Nome = 'DataSnapWebPassword'";

class TefExemplo : public e2e::EventoNoServidor<kDemo> {
protected:
    static void SetUpTestSuite()
    {
        // The base set-up goes first, since the seed file's rows belong to the agency that kDemo
        // inserts.
        e2e::EventoNoServidor<kDemo>::SetUpTestSuite();
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/292_CartaoZuCard.sql")));
    }
};

TEST_F(TefExemplo, TheHandTypedDebitOfTheExampleZeroesTheSalesCardOperatorBalance)
{
    // The variable is set for this one command, pointing the script at the test server's port;
    // 2>&1 brings its error output into the text shown on failure.
    const std::string comando = "KORVANE_PORT=" + std::to_string(servidor_->TcpPort) + " bash " +
                                korvane::test::SourcePath("exemplos/tef-pagamento-manual.sh") + " 2>&1";
    std::string saida;
    if (FILE* f = popen(comando.c_str(), "r")) {
        // fgets returns at most 511 characters a time, so a longer line arrives in pieces that the
        // appending joins again.
        char bloco[512];
        while (std::fgets(bloco, sizeof bloco, f)) saida += bloco;
        // Waits for the script to end, so the queries below see everything it wrote.
        pclose(f);
    }
    EXPECT_NE(saida.find("saldo antes: 45"), std::string::npos) << saida;
    EXPECT_NE(saida.find("saldo depois: 0"), std::string::npos) << saida;
    // GROUP_CONCAT joins all matching rows with commas, so an extra payment would also fail the
    // comparison.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('|', Tipo, Valor) ORDER BY Id) FROM VendaPagamento WHERE Venda_Id = 81001"),
              "Cartão de débito|45.0000");
    // The debit adds a return equal to the sale, 45 - 45 = 0, which is the final balance the
    // script prints.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('|', Tipo, SeccionamentoCartaoZuCard_Id, Valor) ORDER BY Id)"
                        " FROM VendaTransacaoCartao WHERE Venda_Id = 81001"),
              "Venda|81001|45.0000,Devolução|81001|45.0000");
}

} // namespace
