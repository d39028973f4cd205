// The person history and the query provider served by korvane-servidor, called as a point of sale
// calls them over TCP and as a web client over REST: the provider's rows (AS_GetRecords with the SQL
// text as the owner data) and a refusal, and ConsultarHistoricoPessoa decoded field by field.
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Convert.h"
#include "tests/db/busca/BuscaFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/SuiteServidor.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

using e2e::Basic;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// Queries the search module through both transports, using rows that are inserted as the server is
// brought up and deleted as it is taken down. Provider calls send SQL text and get back a record
// count, the echoed inputs and a packet; the history call sends a document number and gets a
// packet. Packets arrive as JSON and are turned into bytes and loaded into a client dataset before
// any field is read. The refusal checks rely on the fixture rows still being there afterwards.
class BuscaPdv : public e2e::SuiteServidor {
protected:
    static void SetUpTestSuite()
    {
        Iniciar(KORVANE_SERVIDOR_PATH, [] {
            // Clearing first keeps rows of an interrupted run from meeting the fixed Ids inserted
            // next.
            ExecRaw(buscatest::kLimpar);
            ExecRaw(buscatest::kFixture);
            // Two entries on the same day under different entities and keys, at 10:00:00 and
            // 10:30:15. The history test expects one record, the second of these.
            ExecRaw("INSERT INTO Historico.Historico (Id, Usuario, Entidade, Chave, Operacao, DataOperacao, HoraOperacao)"
                    " VALUES (9950001, 9950001, 'Pessoa', 9950101, 'Inclusão', '2027-03-01', '10:00:00'),"
                    " (9950002, 9950002, 'PessoaFisica', 9950001, 'Alteração', '2027-03-01', '10:30:15')");
        });
    }
    static void TearDownTestSuite() { Parar([] { ExecRaw(buscatest::kLimpar); }); }
    static e2e::RawHttpReply Rest(const std::string& metodo, bj::array entradas)
    {
        // The list is moved on, not copied; callers pass a temporary and have no further use for
        // it.
        return PostRest("TSMBusca", metodo, std::move(entradas));
    }
};

TEST_F(BuscaPdv, TheProvidersRowsAndItsRefusalsOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The ORDER BY matters, because the rows are checked by position further down.
    const char* sql = "SELECT Id, Codigo, Descricao FROM TipoBilhete WHERE Id BETWEEN 9950001 AND 9950002 ORDER BY Id";
    // [RecsOut, Params, OwnerData, packet]
    const bj::value r = pdv.Execute("TSMBusca.AS_GetRecords", {"DSPBusca", -1, 1, "", nullptr, sql});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r).substr(0, 300);
    const bj::array& a = r.at("result").as_array();
    ASSERT_EQ(a.size(), 4u);
    // The count must agree with the records in the packet: 2 here and 2 in the dataset below.
    EXPECT_EQ(a[0], 2);
    // The owner data comes back unchanged, so it equals the SQL text that was sent.
    EXPECT_EQ(a[2], sql);
    data::TClientDataSet cds;
    cds.SetData(rpc::BytesFromJson(a[3]));
    ASSERT_EQ(cds.RecordCount(), 2);
    ASSERT_EQ(cds.FieldCount(), 3);
    cds.First();
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 9950001);
    EXPECT_EQ(cds.FieldByName("Codigo").AsString(), "Z1");
    EXPECT_EQ(cds.FieldByName("Descricao").AsString(), "Teste Um");
    cds.Next();
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 9950002);
    EXPECT_EQ(cds.FieldByName("Codigo").AsString(), "Z2");

    // The text begins with a harmless SELECT, so looking at the first word would not be enough; it
    // is refused for holding a second statement.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMBusca.AS_GetRecords",
                                        {"DSPBusca", -1, 1, "", nullptr, "SELECT 1; DELETE FROM TipoBilhete"})),
              R"({"error":"Consulta não permitida: mais de uma instrução."})");
    // A single SELECT passes the checks on the text, and it is the database that refuses it:
    // "SELECT command denied" is MySQL's own message for an account without rights on the table.
    const bj::value senha = pdv.Execute("TSMBusca.AS_GetRecords", {"DSPBusca", -1, 1, "", nullptr, "SELECT Senha FROM Usuarios"});
    ASSERT_TRUE(senha.as_object().contains("error")) << bj::serialize(senha);
    EXPECT_NE(std::string(senha.at("error").as_string()).find("SELECT command denied"), std::string::npos);
    // Both rows are still there, so the DELETE after the semicolon above was not run.
    EXPECT_EQ(korvane::test::ScalarRaw("SELECT COUNT(*) FROM TipoBilhete WHERE Id BETWEEN 9950001 AND 9950002"), "2");

    // Over REST the host answers with the first output: the number of records.
    auto rest = Rest("AS_GetRecords", {"DSPBusca", -1, 1, "", nullptr, sql});
    EXPECT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_EQ(rest.Body, "2");
    rest = Rest("AS_GetRecords", {"DSPBusca", -1, 1, "", nullptr, "DELETE FROM TipoBilhete"});
    EXPECT_EQ(rest.Body, R"({"error":"Consulta não permitida: somente SELECT."})");
}

TEST_F(BuscaPdv, ConsultarHistoricoPessoaOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The number is sent with punctuation here and as bare digits over REST; both must find the
    // same person.
    const bj::value tcp = pdv.Execute("TSMBusca.ConsultarHistoricoPessoa", {"123.456.789-09"});
    ASSERT_TRUE(tcp.as_object().contains("result")) << bj::serialize(tcp).substr(0, 300);
    const auto rest = Rest("ConsultarHistoricoPessoa", {"12345678909"});
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    // Over TCP the packet is the first element of the result, over REST it is the whole body.
    // Putting both in one list holds them to the same checks.
    for (const bj::value& pacote : {tcp.at("result").at(0), bj::parse(rest.Body)}) {
        data::TClientDataSet cds;
        cds.SetData(rpc::BytesFromJson(pacote));
        ASSERT_EQ(cds.RecordCount(), 1);
        cds.First();
        // The natural person's entry: 30 minutes later the same day.
        EXPECT_EQ(cds.FieldByName("Usuario").AsString(), "Bruno");
        // Comparing the raw values also proves that the date has no time part; the time is in a
        // field of its own.
        EXPECT_EQ(cds.FieldByName("DataOperacao").AsDateTime().Value, rtl::EncodeDate(2027, 3, 1).Value);
        EXPECT_EQ(cds.FieldByName("HoraOperacao").AsString(), "10:30:15");
        EXPECT_EQ(cds.FieldByName("Operacao").AsString(), "Alteração");
    }
    // A number that matches nobody gives a packet with no records, not an error: the result is
    // still there to be decoded.
    const bj::value nada = pdv.Execute("TSMBusca.ConsultarHistoricoPessoa", {"000.000.000-00"});
    data::TClientDataSet vazio;
    vazio.SetData(rpc::BytesFromJson(nada.at("result").at(0)));
    EXPECT_EQ(vazio.RecordCount(), 0);
}

} // namespace
