// The print layouts served by korvane-servidor as a point of sale calls them: the layout object in the
// marshaller's form over TCP and REST, and the flat string's out values.
#include "tests/db/layout/LayoutDados.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Basic;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

// Both tests only read layouts, so they share the rows made by layouttest::Criar and one server,
// and don't depend on each other's order.
class LayoutPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha" and terminal 7
        // Company, form, templates and tickets come from the database layout tests' data. The
        // expected values below are tied to it and must change with it.
        layouttest::Criar();
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
        // Runs once the server is gone, so no request can meet half-deleted rows.
        layouttest::Limpar();
    }

    // Arguments of the _NEW call for one ticket number. The payment names go as an array, each
    // printed as a field of its own. "12,00;3,45;" holds the tax rate and the tax value, each
    // closed by ";", and ConfereLayout expects them both joined in one text and apart.
    static bj::array Entradas(const std::string& bilhete)
    {
        return bj::array{layouttest::kEmpresa, layouttest::kModelo, layouttest::kSerie, bilhete, layouttest::kTerminal,
                         bj::array{"Cartão", "PIX"}, "12,00;3,45;", "", false};
    }
    // The method name goes in encoded quotes (%22) and the arguments, in call order, under
    // "_parameters". Returns the raw reply, so that callers can check refusals as well as results.
    static e2e::RawHttpReply Post(const std::string& metodo, const bj::array& inputs)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22" + metodo + "%22/",
                                 {{"Authorization", Basic("web", "Senha")}},
                                 bj::serialize(bj::object{{"_parameters", inputs}}), 20s);
    }
    // The class, the page, the printer and the printed values of a layout object.
    static void ConfereLayout(const bj::value& v)
    {
        // A fatal assertion needs a function returning void, and it leaves only this helper; the
        // calling test goes on with its next step.
        ASSERT_TRUE(v.is_object()) << bj::serialize(v);
        EXPECT_EQ(v.at("type"), "uLayoutImpressao.TLayout");
        const bj::value& f = v.at("fields");
        EXPECT_EQ(f.at("FLPP"), "66");
        EXPECT_EQ(f.at("FAltura"), 600);
        EXPECT_EQ(f.at("FImpressora"), "IMPRESSORA-A");
        EXPECT_EQ(f.at("FDados").at("type"), "System.Generics.Collections.TObjectList<uLayoutImpressao.TImpressao>");
        std::vector<std::string> campos;
        // The list is serialised with its internal array, which can hold null slots beside the
        // real items; they are skipped before comparing.
        for (const bj::value& item : f.at("FDados").at("fields").at("FItems").as_array()) {
            if (item.is_null()) continue;
            EXPECT_EQ(item.at("type"), "uLayoutImpressao.TImpressao");
            campos.emplace_back(item.at("fields").at("FCampo").as_string());
        }
        // The order is part of the check. "12,00;3,45;" gives the three tax entries, and the two
        // payment names follow as two entries. The passenger's "_" and "@" arrive untouched,
        // although the flat string uses these characters as separators.
        EXPECT_EQ(campos, (std::vector<std::string>{"L949", "ANA_MARIA@X", "123,45", "07", "ICMS ( 12,00% )  Vlr ( 3,45 )",
                                                    "12,00%", "3,45", "Cartão", "PIX", "FED-", "ZGV/0000000200/LAY/9"}));
        // Item 1 is the passenger's name, the second entry of the list above; its position and
        // font are checked as a sample of the rest.
        const bj::value& nome = f.at("FDados").at("fields").at("FItems").at(1).at("fields");
        EXPECT_EQ(nome.at("FSuperior"), 10);
        EXPECT_EQ(nome.at("FEsquerda"), 50);
        EXPECT_EQ(nome.at("FFonteNegrito"), true);
        EXPECT_EQ(nome.at("FFonteTamanho"), 10);
    }

    static inline Servidor* servidor_ = nullptr;
};

} // namespace

// Ticket 200 gives a layout and 99 has no template; the two methods treat 99 differently, one with
// null and the other with an error.
TEST_F(LayoutPdv, LayoutObjectAndFlatStringOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    bj::value r = pdv.Execute("TSMVendas.GerarLayoutImpressao_NEW", Entradas("200"));
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // Over TCP the layout is the first element of the "result" array; over REST it is the whole
    // body.
    ConfereLayout(r.at("result").at(0));

    // No template for the number: no layout (null), not an error.
    r = pdv.Execute("TSMVendas.GerarLayoutImpressao_NEW", Entradas("99"));
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    EXPECT_TRUE(r.at("result").at(0).is_null());

    // The flat form: the string, printer, lines per page, height and width.
    r = pdv.Execute("TSMVendas.GerarLayoutImpressao",
                    {layouttest::kEmpresa, layouttest::kModelo, layouttest::kSerie, "300", layouttest::kTerminal,
                     "Dinheiro", "", ""});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // Compared as JSON text, so order and types count too: lines per page is a string, height and
    // width are numbers. In the string each "@" ends a field: "90,00_20_0___8_..." is the value
    // 90,00 at top 20, left 0, with no prefix or suffix, in size 8. The last field has no value
    // and starts directly with "_40".
    EXPECT_EQ(bj::serialize(r.at("result")),
              R"(["0,00_10_0___8_False_False_False@90,00_20_0___8_False_False_False@0,00_30_0___8_False_False_False@)"
              R"(_40_0___8_False_False_False@",)"
              R"("IMPRESSORA-A","44",500,700])");

    // Its refusal reaches the client unchanged.
    r = pdv.Execute("TSMVendas.GerarLayoutImpressao",
                    {layouttest::kEmpresa, layouttest::kModelo, layouttest::kSerie, "99", layouttest::kTerminal, "", "", ""});
    // The same number 99 that gave null above is an error here, and the text has no method name or
    // code in front.
    EXPECT_EQ(bj::serialize(r), R"({"error":"Formulário não disponivel para esse modelo e série."})");
}

// Uses the same data and helper as the TCP test, so both transports are held to the same layout.
TEST_F(LayoutPdv, LayoutObjectAndFlatStringOverRest)
{
    auto r = Post("GerarLayoutImpressao_NEW", Entradas("200"));
    ASSERT_EQ(r.Status, 200) << r.Body;
    ConfereLayout(bj::parse(r.Body));

    auto plano = Post("GerarLayoutImpressao", {layouttest::kEmpresa, layouttest::kModelo, layouttest::kSerie, "150",
                                                layouttest::kTerminal, "", "", ""});
    // A refusal over REST is status 500 with the message under "error". Number 150 is refused for
    // its ticket, not for its form as 99 is.
    EXPECT_EQ(plano.Status, 500);
    EXPECT_EQ(bj::parse(plano.Body).at("error"), "Bilhete não encontrado.");
}
