// A contract's state served by korvane-servidor: a point of sale over TCP and a web client over REST
// ask VerificarContratoRequisitada of the small contract of tests/db/requisitada and decode its row
// field by field; a method asked with an argument that is no number is refused on each transport.
#include "tests/db/requisitada/MundoRequisitada.h"
#include "tests/support/PacoteDeJson.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>

using e2e::PacoteDeJson;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
namespace bj = boost::json;

namespace {

class RequisitadaPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        ExecRaw(requisitada::kLimpar);
        ExecRaw(requisitada::kMundo);
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
        ExecRaw(requisitada::kLimpar);
    }
    static std::map<std::string, std::string> Web() { return {{"Authorization", e2e::Basic("web", "Senha")}}; }
    static inline e2e::Servidor* servidor_ = nullptr;
};

void ConferirContrato(data::TDataSet& c)
{
    ASSERT_EQ(c.RecordCount(), 1);
    EXPECT_EQ(c.FieldCount(), 24);
    EXPECT_EQ(c.FieldByName("Id").AsInteger(), 9540101);
    EXPECT_EQ(c.FieldByName("TemUF").AsInteger(), 1);
    EXPECT_EQ(c.FieldByName("Combinacao").AsString(), "1111");
    EXPECT_EQ(c.FieldByName("ValorPorALP").AsInteger(), 200);
    EXPECT_EQ(c.FieldByName("ValorRequisicaoAvulsa").AsInteger(), 75);
    EXPECT_DOUBLE_EQ(c.FieldByName("DescontoFatura").AsFloat(), 27.5);
    EXPECT_DOUBLE_EQ(c.FieldByName("SaldoContrato").AsFloat(), 752.5);
}

TEST_F(RequisitadaPdv, ContractStateOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value t = pdv.Execute("TSMVendas.VerificarContratoRequisitada", {9540101});
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    ConferirContrato(*PacoteDeJson(t.at("result").as_array()[0]));

    auto r = e2e::Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/VerificarContratoRequisitada/9540101", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    ConferirContrato(*PacoteDeJson(bj::parse(r.Body)));

    // An expired contract has no row.
    const bj::value vazio = pdv.Execute("TSMVendas.VerificarContratoRequisitada", {9540103});
    EXPECT_EQ(PacoteDeJson(vazio.at("result").as_array()[0])->RecordCount(), 0);
}

TEST_F(RequisitadaPdv, ArgumentThatIsNoNumberIsRefused)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value t = pdv.Execute("TSMVendas.VerificarContratoRequisitada", {"abc"});
    EXPECT_TRUE(t.as_object().contains("error")) << bj::serialize(t);
    auto r = e2e::Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/VerificarContratoRequisitada/abc", Web());
    EXPECT_NE(r.Status, 200) << r.Body;
    EXPECT_NE(r.Body.find("error"), std::string::npos) << r.Body;
}

} // namespace
