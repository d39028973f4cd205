// Ticket clones and open-date tickets served by korvane-servidor, as a point of sale (TCP) and a web
// client (REST) call them: a child copied from a sold ticket, the customer of a sale, an open-date
// ticket sent as an object with its record id coming back, and one refusal on each transport.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "platform/json/Marshal.h"
#include "tests/db/clonepassagem/CloneFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/ServerProcess.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

class ClonePdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        ExecRaw(clonepassagem::Mundo());
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
        ExecRaw(clonepassagem::kLimpar);
    }
    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }
    static e2e::RawHttpReply Post(const std::string& caminho, const bj::value& corpo)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/" + caminho, Web(),
                                 bj::serialize(corpo), 10s);
    }
    // An open-date ticket on printed form number of company 94609, in sale 9460004.
    static bj::value Aberta(const std::string& bilhete)
    {
        auto m = std::make_shared<TMSGPA50_v2>();
        m->Codigo = m->Empresa = "94609";
        m->Modelo = "M946";
        m->Serie = "S946";
        m->Bilhete = bilhete;
        m->CodLin = "9461";
        m->CodOrig = m->CodEmb = m->CodAgExt = m->Agencia = "94601";
        m->CodDes = m->Desemb = "94602";
        m->Tarifa = 120;
        m->TipoBilh = "01";
        m->SitBilh = "N";
        m->NomePass = "EVA ABERTA";
        m->Venda_Id = 9460004;
        return json::Marshal(m);
    }
    static bj::value Sessao()
    {
        auto s = std::make_shared<TSessao>();
        s->Seccionamento_Codigo = "94601";
        s->Seccionamento_Nome = "Agência QX 1";
        s->Funcionario_CodigoSAT = "946";
        s->Funcionario_NomeUsual = "CAIXA 946";
        return json::Marshal(s);
    }
    static std::string Copias(const std::string& bilhete)
    {
        return ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '94609' AND Bilhete = '" + bilhete + "'");
    }
    static inline Servidor* servidor_ = nullptr;
};

TEST_F(ClonePdv, APointOfSaleCopiesAChildAndRecordsAnOpenDateTicketOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.ClonarPassagemTipoBilhete",
                                        {9460001, 9460001, "08", "94609", "M946", "S946", "946002"})),
              R"({"result":[true]})");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', TipoBilh, Tarifa) FROM MyOrb.MSGPA50 WHERE Codigo = '94609'"
                        " AND Bilhete = '0000946002'"),
              "08|0.0000");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.ClienteIdVenda", {9460004})), R"({"result":[9460077]})");

    const bj::value aberta = pdv.Execute("TSMVendas.ConfirmarPassagemEmAberto_v2", {Aberta("0000946003"), Sessao()});
    ASSERT_TRUE(aberta.as_object().contains("result")) << bj::serialize(aberta);
    EXPECT_EQ(bj::serialize(aberta.at("result")),
              "[" + ScalarRaw("SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '94609' AND Bilhete = '0000946003'") + "]");

    // A ticket that does not exist is refused, nothing copied.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.ClonarPassagemTipoBilhete",
                                        {9469999, 9460001, "08", "94609", "M946", "S946", "946004"})),
              R"({"error":"Erro ao clonar passagem tipo bilhete: Passagem não encontrada no sistema."})");
    EXPECT_EQ(Copias("0000946004"), "0");
}

TEST_F(ClonePdv, AWebClientCopiesAChildAndRecordsAnOpenDateTicketOverRest)
{
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/ClonarPassagemTipoBilhete/9460002/9460002/08/94609/BPE/1/946012",
                 Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(r.Body, "true");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9460002"), "2");
    auto cliente = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/ClienteIdVenda/9460001", Web());
    ASSERT_EQ(cliente.Status, 200) << cliente.Body;
    EXPECT_EQ(cliente.Body, "0");

    // The object and the session go in the body as the parameter list; the record id comes back.
    const auto aberta = Post("%22ConfirmarPassagemEmAberto_v2%22/",
                             bj::object{{"_parameters", bj::array{Aberta("0000946001"), Sessao()}}});
    ASSERT_EQ(aberta.Status, 200) << aberta.Body;
    EXPECT_NE(aberta.Body.find("9460001"), std::string::npos) << aberta.Body; // the sold ticket's record, updated
    EXPECT_EQ(Copias("0000946001"), "1");
    EXPECT_EQ(ScalarRaw("SELECT NomePass FROM MyOrb.MSGPA50 WHERE Id = 9460001"), "EVA ABERTA");

    // A printed form whose number is no integer: refused, nothing recorded.
    const auto recusa = Post("%22ConfirmarPassagemEmAberto_v2%22/",
                             bj::object{{"_parameters", bj::array{Aberta("94600X"), Sessao()}}});
    EXPECT_EQ(recusa.Status, 500) << recusa.Body;
    EXPECT_NE(recusa.Body.find("4174 ConfirmarPassagemEmAberto - "), std::string::npos) << recusa.Body;
    EXPECT_EQ(Copias("94600X"), "0");
}

} // namespace
