// Report definitions served by korvane-servidor: a point of sale over TCP and a web client over REST
// fetch the header and the field definitions of report 9550101 (tests/db/reports) and decode both
// packets; an argument that is no number is refused on each transport.
#include "tests/db/reports/MundoRelatorios.h"
#include "tests/support/PacoteDeJson.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using e2e::PacoteDeJson;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
namespace bj = boost::json;

namespace {

// Checks that a report's two packets decode to the same content whichever transport brought them:
// both tests call one shared server, and the two Conferir functions hold a single set of
// expectations for TCP and REST. The report rows are loaded once, before the server starts, which
// is enough because the tests only fetch. They are removed after the server is gone.
class ReportsPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        // Clearing first lets the load succeed over rows left by a run that did not reach its end.
        ExecRaw(relatorios::kLimpar);
        ExecRaw(relatorios::kMundo);
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
        ExecRaw(relatorios::kLimpar);
    }
    static std::map<std::string, std::string> Web() { return {{"Authorization", e2e::Basic("web", "Senha")}}; }
    static inline e2e::Servidor* servidor_ = nullptr;
};

// Returns void because ASSERT_ macros need it. A failed ASSERT leaves only this function, so the
// calling test goes on to its next packet.
void ConferirCabecalho(data::TDataSet& c)
{
    ASSERT_EQ(c.RecordCount(), 1);
    EXPECT_EQ(c.FieldCount(), 50);
    EXPECT_EQ(c.FieldByName("Codigo").AsInteger(), 9550101);
    EXPECT_EQ(c.FieldByName("Titulo").AsString(), "Vendas por agência");
    // The stored source is longer than what is served: the field holds just its first 150
    // characters.
    EXPECT_EQ(c.FieldByName("SQL").AsString(), relatorios::kFonteLonga.substr(0, 150));
    EXPECT_EQ(c.FieldByName("Traco").AsString(), "1");
    EXPECT_EQ(c.FieldByName("Cabecalho").AsString(), "0");
    EXPECT_EQ(c.FieldByName("LPP").AsInteger(), 66);
    EXPECT_EQ(c.FieldByName("Bloqueio").AsInteger(), 0);
}

// Rows are gathered in a set, so the order in which they arrive is not checked.
void ConferirCampos(data::TDataSet& c)
{
    EXPECT_EQ(c.FieldCount(), 18);
    std::set<std::string> linhas;
    // Each row becomes "order name flags mask": "2 Valor 01 #,##0.00" is not bold, right-aligned
    // and masked, while "1 Agencia 10 " ends in a blank because its mask is empty.
    for (c.First(); !c.Eof(); c.Next())
        linhas.insert(c.FieldByName("Ordem").AsString() + " " + c.FieldByName("NomeCampo").AsString() + " " +
                      c.FieldByName("Negrito").AsString() + c.FieldByName("Direita").AsString() + " " +
                      c.FieldByName("MascCampo").AsString());
    EXPECT_EQ(linhas, (std::set<std::string>{"1 Agencia 10 ", "2 Valor 01 #,##0.00"}));
    // The set would swallow a repeated row; the count reveals it.
    EXPECT_EQ(c.RecordCount(), 2);
}

TEST_F(ReportsPdv, BothPacketsOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value cab = pdv.Execute("TSMReportsGenerator.BuscarConfiguracaoRelatorio", {9550101});
    ASSERT_TRUE(cab.as_object().contains("result")) << bj::serialize(cab);
    // The decoded packet is a temporary that lives until the end of this statement, long enough
    // for the reference passed on.
    ConferirCabecalho(*PacoteDeJson(cab.at("result").as_array()[0]));
    const bj::value campos = pdv.Execute("TSMReportsGenerator.BuscarConfiguracaoCampos", {9550101});
    ASSERT_TRUE(campos.as_object().contains("result")) << bj::serialize(campos);
    ConferirCampos(*PacoteDeJson(campos.at("result").as_array()[0]));

    auto r = e2e::Get(servidor_->HttpPort, "/datasnap/rest/TSMReportsGenerator/BuscarConfiguracaoRelatorio/9550101", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    // Over REST the body is the packet itself, without the "result" array unwrapped above.
    ConferirCabecalho(*PacoteDeJson(bj::parse(r.Body)));
    r = e2e::Get(servidor_->HttpPort, "/datasnap/rest/TSMReportsGenerator/BuscarConfiguracaoCampos/9550101", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    ConferirCampos(*PacoteDeJson(bj::parse(r.Body)));
}

// Each transport is tried with a different method, the header over TCP and the field definitions
// over REST.
TEST_F(ReportsPdv, ArgumentThatIsNoNumberIsRefused)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value t = pdv.Execute("TSMReportsGenerator.BuscarConfiguracaoRelatorio", {"dez"});
    // The refusal must arrive as an answer on the open session, in an object with "error"; its
    // wording is left free.
    EXPECT_TRUE(t.as_object().contains("error")) << bj::serialize(t);
    auto r = e2e::Get(servidor_->HttpPort, "/datasnap/rest/TSMReportsGenerator/BuscarConfiguracaoCampos/dez", Web());
    // Any status but 200 will do, as long as the body mentions the error.
    EXPECT_NE(r.Status, 200) << r.Body;
    EXPECT_NE(r.Body.find("error"), std::string::npos) << r.Body;
}

} // namespace
