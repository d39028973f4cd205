// The printed-form checks served by korvane-servidor, as a point of sale calls them over TCP and a web
// client over REST: the printer of a product at a terminal, the agency holding a form, and a form
// refused by the sale module's check.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "platform/json/Transfer.h"
#include "tests/db/impressoestoque/EstoqueDados.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// Checks who may use a numbered form and where it can be printed, asking a running server over TCP
// and REST against one set of sample rows. The calls differ in how they report a problem: a
// missing printer or a refused form is an error, whereas a form that nobody holds is a normal
// answer with a false flag. Over TCP an error arrives as an "error" member, over REST as status
// 500 with the same member in the body. The agency lookup and the sale module's check are both run
// on form 4, so their expectations must agree on its holder.
const std::string kDados = estoquetest::Estoque();

// The rows are passed as a template argument, which for a std::string works only by reference to
// an object with static storage, so kDados cannot become a local or a temporary.
class ImpressoEstoquePdv : public e2e::EventoNoServidor<kDados> {
protected:
    // Hides the base's teardown, so it calls it explicitly; the sample rows are deleted after
    // that.
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kDados>::TearDownTestSuite();
        korvane::test::ExecRaw(estoquetest::kApagar);
    }
    static void Conectar(TcpClient& pdv) { ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session")); }
    // The path is appended as it is, so a caller must percent-encode any argument that is not
    // plain text.
    static e2e::RestReply Rest(const std::string& caminho) { return Get(servidor_->HttpPort, "/datasnap/rest/" + caminho, Web()); }
};

// The check's arguments: agency 9481, company 94800, series 1, a fresh form object and the session
// of user 9480001 (no grants).
bj::array Verificacao(const std::string& modelo, int numero)
{
    // Left unfilled, so whatever the form holds in the answer was put there by the server.
    auto impresso = std::make_shared<TImpressoPersistent>();
    auto sessao = std::make_shared<TSessao>();
    sessao->Seccionamento_Codigo = "9481";
    sessao->Usuario_Id = 9480001;
    return {"9481", "94800", bj::value(modelo), "1", numero, false, json::Marshal<TImpressoPersistent>(impresso),
            json::Marshal<TSessao>(sessao)};
}

} // namespace

TEST_F(ImpressoEstoquePdv, ThePrinterOfAProductAtATerminal)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // Arguments: terminal, company, series, model.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMImpressos.VerificarProdutoImpressora", {9480001, "94800", "1", "EST"})),
              R"({"result":[]})");
    // Same company, series and model as the call above; only the terminal changes, so the refusal
    // comes from the terminal having no printer for that product.
    bj::value recusa = pdv.Execute("TSMImpressos.VerificarProdutoImpressora", {9480002, "94800", "1", "EST"});
    ASSERT_TRUE(recusa.as_object().contains("error")) << bj::serialize(recusa);
    EXPECT_EQ(recusa.at("error").as_string(), "Impressora não cadastrada\r\r SERIE: 1 MODELO: EST EMPRESA: 94800");

    auto ok = Rest("TSMImpressos/VerificarProdutoImpressora/9480001/94800/1/EST");
    EXPECT_EQ(ok.Status, 200) << ok.Body;
    // Here the terminal is the one that passed and the model changes, which shows that a printer
    // is registered for a product and not for the terminal as a whole.
    auto r = Rest("TSMImpressos/VerificarProdutoImpressora/9480001/94800/1/ANT");
    EXPECT_EQ(r.Status, 500) << r.Body;
    EXPECT_EQ(bj::value_to<std::string>(r.Json().at("error")),
              "Impressora não cadastrada\r\r SERIE: 1 MODELO: ANT EMPRESA: 94800");
}

TEST_F(ImpressoEstoquePdv, TheAgencyHoldingAForm)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // The outputs are the agency's code, its name and whether the form was found.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMImpressos.SeccionamentoDisponivelImpresso", {"94800", "EST", "1", "4"})),
              R"({"result":["9482","Agência Estoque 2",true]})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMImpressos.SeccionamentoDisponivelImpresso", {"94800", "EST", "1", "9"})),
              R"({"result":["","",false]})");
    // Number 4 exists for EST but not for BPE: a number identifies a form only together with its
    // model.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMImpressos.SeccionamentoDisponivelImpresso", {"94800", "BPE", "1", "4"})),
              R"({"result":["","",false]})");

    // REST answers the first output alone: the agency's code.
    auto r = Rest("TSMImpressos/SeccionamentoDisponivelImpresso/94800/EST/1/2");
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(r.Body, R"("9481")");
    auto nada = Rest("TSMImpressos/SeccionamentoDisponivelImpresso/94800/EST/1/77");
    ASSERT_EQ(nada.Status, 200) << nada.Body;
    // Still status 200: with the first output alone, a REST client does not see the found flag.
    EXPECT_EQ(nada.Body, R"("")");
}

TEST_F(ImpressoEstoquePdv, TheSaleModuleRefusesAFormOfAnotherAgency)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // The arguments name agency 9481, while form 4 is held by 9482.
    bj::value recusa = pdv.Execute("TSMVendas.VerificarImpresso", Verificacao("EST", 4));
    ASSERT_TRUE(recusa.as_object().contains("error")) << bj::serialize(recusa);
    EXPECT_EQ(recusa.at("error").as_string(), "O impresso número 4 está disponível para o seccionamento 9482.");

    // A form that passes comes back filled in the var argument.
    bj::value ok = pdv.Execute("TSMVendas.VerificarImpresso", Verificacao("EST", 2));
    ASSERT_TRUE(ok.as_object().contains("result")) << bj::serialize(ok);
    // The form was the seventh argument but is the first value of the answer, because only outputs
    // are returned.
    auto impresso = json::Unmarshal<TImpressoPersistent>(ok.at("result").at(0));
    EXPECT_EQ(impresso->ProdutoIndividual_Id, 9480002);
    EXPECT_EQ(impresso->Seccionamento_Codigo, "9481");
    EXPECT_TRUE(impresso->ExisteEstoque);

    std::string caminho = "TSMVendas/VerificarImpresso";
    // Strings go in bare, since serializing them would add quotes to the path; numbers, the flag
    // and the two objects go in as JSON text. Everything is then encoded, because JSON braces and
    // quotes cannot stand in a URL.
    for (const auto& a : Verificacao("ANT", 1))
        caminho += "/" + e2e::Encode(a.is_string() ? std::string(a.as_string()) : bj::serialize(a));
    auto r = Rest(caminho);
    EXPECT_EQ(r.Status, 500) << r.Body;
    EXPECT_EQ(bj::value_to<std::string>(r.Json().at("error")),
              "Produto do impresso sem tipo cadastrado (o tipo deve ser \"Impresso\").\rEmpresa: 94800, Modelo: ANT,"
              " Série: 1, Número: 1.");
}
