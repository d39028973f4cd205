// The ticket types on sale served by korvane-servidor, called as a point of sale calls them over TCP
// and as a web client over REST: ExisteVendaBilhete with its var object (none sent, one sent, none
// found) and the day's offer as a packet decoded field by field.
#include "common/uTipo.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "platform/rpc/Convert.h"
#include "tests/db/vendabilhete/VendaBilheteFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/SuiteServidor.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using e2e::Basic;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

class VendaBilhetePdv : public e2e::SuiteServidor {
protected:
    static void SetUpTestSuite()
    {
        Iniciar(KORVANE_SERVIDOR_PATH, [] {
            ExecRaw(vendabilhetetest::kLimpar);
            ExecRaw(vendabilhetetest::kFixture);
            ExecRaw("UPDATE VendaBilhete SET DescontoTipo = 'Percentual', DescontoValor = 25,"
                    " PermitirDescontoFaixaEtaria = 1, BilheteMensagem = 'Mensagem Z7', ValidarIdadeMaxima = 90"
                    " WHERE Id = 9950007;"
                    "INSERT INTO VendaBilheteDescontoFaixaEtaria (Id, VendaBilhete_Id, IdadeInicial, IdadeFinal, Percentagem)"
                    " VALUES (9950001, 9950007, 0, 11, 10)");
        });
    }
    static void TearDownTestSuite() { Parar([] { ExecRaw(vendabilhetetest::kLimpar); }); }
    static bj::value Rest(const std::string& metodo, bj::array entradas)
    {
        auto r = PostRest("TSMVendaBilhete", metodo, std::move(entradas));
        EXPECT_NE(r.Status, 0) << "no answer";
        return bj::parse(r.Body);
    }
};

TEST_F(VendaBilhetePdv, ExisteVendaBilheteHandsBackTheVarObjectOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // No object sent: the server creates it; age 5 is in the 10 % band. [var VendaBilhete, result].
    const bj::value tcp = pdv.Execute("TSMVendaBilhete.ExisteVendaBilhete", {"Z7", 9950001, "2027-03-15 10:00:00.000", 5, nullptr});
    ASSERT_TRUE(tcp.as_object().contains("result")) << bj::serialize(tcp);
    const bj::array& t = tcp.at("result").as_array();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1], true);
    auto v = json::Unmarshal<TVendaBilhete>(t[0]);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->VendaBilhete_Id(), 9950007);
    EXPECT_EQ(v->TipoBilhete_Id(), 9950007);
    EXPECT_EQ(v->Codigo(), "Z7");
    EXPECT_EQ(v->Descricao(), "Teste Sete");
    EXPECT_EQ(v->DescontoTipo(), "Percentual");
    EXPECT_EQ(v->DescontoValor(), rtl::Currency(10));
    EXPECT_TRUE(v->HabilitarNoMenuAcaoPromocional());
    EXPECT_TRUE(v->PermitirDescontoFaixaEtaria());
    EXPECT_EQ(v->ValidarIdadeMaxima(), 90);
    EXPECT_EQ(v->BilheteMensagem(), "Mensagem Z7");
    EXPECT_EQ(v->UF_Id_Poder(), 9950001);
    EXPECT_FALSE(v->eFeridado());
    EXPECT_TRUE(v->FrequenciaOk());
    // The field names on the wire are the transfer class's own.
    const bj::object& campos = t[0].at("fields").as_object();
    EXPECT_EQ(campos.at("FeFeriado"), false);
    EXPECT_EQ(campos.at("FDescontoValor").to_number<double>(), 10.0);

    // Not offered (a holiday its pattern excludes): false, and the object sent comes back as it was.
    auto enviado = std::make_shared<TVendaBilhete>();
    enviado->SetCodigo("antes");
    const bj::value nao = pdv.Execute("TSMVendaBilhete.ExisteVendaBilhete",
                                      {"Z1", 9950001, "2027-03-01 10:00:00.000", 30, json::Marshal(enviado)});
    ASSERT_TRUE(nao.as_object().contains("result")) << bj::serialize(nao);
    EXPECT_EQ(nao.at("result").at(1), false);
    EXPECT_EQ(json::Unmarshal<TVendaBilhete>(nao.at("result").at(0))->Codigo(), "antes");
    const bj::value nenhum = pdv.Execute("TSMVendaBilhete.ExisteVendaBilhete", {"Z9", 9950001, "2027-03-15 10:00:00.000", 30, nullptr});
    EXPECT_EQ(bj::serialize(nenhum), R"({"result":[null,false]})");

    // Over REST, with an object sent: filled in; the answer is the var object.
    const bj::value rest = Rest("ExisteVendaBilhete", {"Z2", 9950001, "2027-03-01 10:00:00.000", 30, json::Marshal(enviado)});
    ASSERT_TRUE(rest.is_object()) << bj::serialize(rest);
    auto r = json::Unmarshal<TVendaBilhete>(rest);
    ASSERT_TRUE(r) << bj::serialize(rest);
    EXPECT_EQ(r->Codigo(), "Z2");
    EXPECT_EQ(r->VendaBilhete_Id(), 9950002);
    EXPECT_TRUE(r->eFeridado());
}

TEST_F(VendaBilhetePdv, TheDaysOfferAsAPacket)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // Monday 8 March 2027 is a holiday of the agency's state: 2, 3 and 5 are offered.
    const bj::value tcp = pdv.Execute("TSMVendaBilhete.ListarTiposDeBilhetesParaVendaPDV", {9950001, "2027-03-08 09:00:00.000"});
    ASSERT_TRUE(tcp.as_object().contains("result")) << bj::serialize(tcp).substr(0, 300);
    data::TClientDataSet cds;
    cds.SetData(rpc::BytesFromJson(tcp.at("result").at(0)));
    std::vector<std::string> linhas;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        if (cds.FieldByName("Codigo").AsString().rfind("Z", 0) != 0) continue;
        linhas.push_back(cds.FieldByName("Id").AsString() + "|" + cds.FieldByName("Codigo").AsString() + "|" +
                         cds.FieldByName("Descricao").AsString() + "|" + cds.FieldByName("Classificacao").AsString() + "|" +
                         cds.FieldByName("UF_Id_Poder").AsString() + "|" + cds.FieldByName("eFeriado").AsString() + "|" +
                         cds.FieldByName("FrequenciaOk").AsString());
    }
    EXPECT_EQ(linhas, (std::vector<std::string>{"9950002|Z2|Teste Dois|Classe Z|9950001|1|1",
                                                "9950003|Z3|Teste Três||9950001|1|1",
                                                "9950005|Z5|Teste Cinco||9950001|1|1"}));
    // Over REST the same packet, as its byte array.
    const bj::value rest = Rest("ListarTiposDeBilhetesParaVendaPDV", {9950002, "2027-03-08 09:00:00.000"});
    ASSERT_TRUE(rest.is_array()) << bj::serialize(rest).substr(0, 300);
    data::TClientDataSet b;
    b.SetData(rpc::BytesFromJson(rest));
    std::vector<std::string> codigos;
    for (b.First(); !b.Eof(); b.Next())
        if (b.FieldByName("Codigo").AsString().rfind("Z", 0) == 0) codigos.push_back(b.FieldByName("Codigo").AsString());
    EXPECT_EQ(codigos, (std::vector<std::string>{"Z1", "Z2", "Z5"}));
}

} // namespace
