// The payment link and the anti-fraud analysis asked of korvane-servidor as a point of sale asks them,
// over TCP and REST, with both outside services faked locally: the link packet decoded field by field,
// a refusal as the client reads it, and an analysis whose row the server keeps.
#include "common/uBaseObject.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/link/LinkFixture.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/ServerProcess.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

using e2e::Pdv;
using e2e::TcpClient;
using namespace std::chrono_literals;
namespace bj = boost::json;
using linktest::V;

namespace {

// The base class runs the server on the kMundo data, and this one adds the two fake services.
// SetUp restores data, parameters and fakes before each test, so the tests can change the fakes'
// replies freely.
class LinkPdv : public e2e::EventoNoServidor<linktest::kMundo> {
protected:
    // Hides the base class's function of the same name, so it has to call it explicitly. The zone
    // and the fakes come first, ready before the base prepares the server.
    static void SetUpTestSuite()
    {
        // The server reads the service dates in this zone too.
        setenv("TZ", "<-03>3", 1);
        // Makes the C library of this process take up the new TZ. In "<-03>3" the name is -03 and
        // the 3 counts hours west of Greenwich, that is UTC-3.
        tzset();
        link_ = new fakes::FakeLinkPagamento;
        antifraude_ = new fakes::FakeAntiFraude;
        e2e::EventoNoServidor<linktest::kMundo>::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        // The base goes down before the fakes, the reverse of the set-up, so that the services
        // outlive whatever may still call them.
        e2e::EventoNoServidor<linktest::kMundo>::TearDownTestSuite();
        delete link_;
        delete antifraude_;
    }
    void SetUp() override
    {
        // Runs the data script again for each test, clearing the analyses and settings of the test
        // before; the parameters below must come after it.
        korvane::test::ExecRaw(linktest::kMundo);
        // The two service addresses are known only once the fakes exist, so these settings can't
        // be part of the fixed script. Several expected values follow from them: the validity of
        // 45 minutes, the instalment list from the minimum of 30 and the maximum of 12, and the
        // token chosen with BPeTipoAmbiente 1.
        const std::pair<const char*, std::string> parametros[] = {
            {"PagamentoPorLinkURL", link_->UrlBase()},
            {"TokenLinkPagamentoKorvanePDV",
             std::string(fakes::FakeLinkPagamento::kCabecalho) + "|" + fakes::FakeLinkPagamento::kValor},
            {"TempoExpiracaoLinkPagamento", "45"},
            {"ValorParcelaMinimaTEF", "30"},
            {"QtdParcelaMaximaTEF", "12"},
            {"AntifraudeTelevendaURL", antifraude_->Url()},
            {"AntifraudeTelevendaToken", linktest::kTokenProducao},
            {"AntifraudeTelevendaTokenHomologacao", linktest::kTokenHomologacao},
            {"AntifraudeTelevendaDominioEmail", "televenda.empresa.test"},
            {"BPeTipoAmbiente", "1"},
        };
        for (const auto& [nome, valor] : parametros) linktest::DefinirParametro(nome, valor);
        // A test may leave the fake refusing, as the TCP one does with Mensagem400; this puts it
        // back.
        link_->DefinirModo(fakes::FakeLinkPagamento::Modo::Sucesso);
        // Empties the list of received requests, so a test can count on seeing only its own.
        link_->Limpar();
        antifraude_->DefinirStatus("aprovado", "Seguir");
        antifraude_->Limpar();
    }

    // Takes the packet as the JSON value the server sent, loads it into a client data set and
    // compares name, type, size and text field by field. TCP and REST answers both go through
    // here.
    static void ConferirLink(const bj::value& bytes)
    {
        data::TClientDataSet cds;
        cds.SetData(e2e::Bytes(bytes));
        ASSERT_EQ(cds.RecordCount(), 1);
        // The phone is sent as "(31) 99999-8888", 15 characters, and the field holds 14, so the
        // last digit is cut off. The expiry is 30 minutes after the creation, not the 45 of the
        // parameter.
        const e2e::CampoEsperado campos[] = {
            {"ALP_Id", data::ftInteger, 0, ""},
            {"Venda_Id", data::ftInteger, 0, "87501"},
            {"LinkCurto", data::ftString, 3000, "https://lk.test/c/87501"},
            {"Link", data::ftString, 3000, "https://pagamento.test/link/87501"},
            {"ClienteId", data::ftInteger, 0, "87010"},
            {"ClienteCelular", data::ftString, 14, "(31) 99999-888"},
            {"ClienteEmail", data::ftString, 30, "ana@exemplo.test"},
            {"DataHoraCriacao", data::ftDateTime, 0, "05/03/2026 14:07:09"},
            {"DataHoraExpiracao", data::ftDateTime, 0, "05/03/2026 14:37:09"},
            {"CodigoEstabelecimento", data::ftString, 50, "EST-0002"},
        };
        e2e::ConferirCampos(cds, campos);
    }

    static std::shared_ptr<TAnaliseAntiFraude> Analise(int venda) { return linktest::Analise(venda); }

    // Created once for the suite and deleted in TearDownTestSuite; the tests only change their
    // replies and read their requests.
    static inline fakes::FakeLinkPagamento* link_ = nullptr;
    static inline fakes::FakeAntiFraude* antifraude_ = nullptr;
};

} // namespace

// The steps share the fakes' state: the request count is taken after the first link, before the
// mode is switched to a refusal.
TEST_F(LinkPdv, PointOfSaleOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value r = pdv.Execute("TSMPagamento.GerarLinkDePagamento",
                              {87501, 87010, "(31) 99999-8888", "ana@exemplo.test", 100});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // The packet is the last element of "result", the place of the function's own value.
    ConferirLink(r.at("result").as_array().back());
    ASSERT_EQ(link_->Pedidos().size(), 1u);
    // The parameter's 45 goes to the service with the unit added, as "45m".
    EXPECT_NE(link_->Pedidos()[0].Corpo.find("\"token_validade\":\"45m\""), std::string::npos);
    // An amount of 100 with a minimum instalment of 30 allows 3 instalments (100 / 30 = 3.33,
    // rounded down), below the maximum of 12; the list then runs from 0 to 3.
    EXPECT_NE(link_->Pedidos()[0].Corpo.find("\"parcelamento\":[0, 1, 2, 3]"), std::string::npos);

    link_->DefinirModo(fakes::FakeLinkPagamento::Modo::Mensagem400);
    bj::value erro = pdv.Execute("TSMPagamento.GerarLinkDePagamentoSubstituicao",
                                 {87501, 87010, "", "", 100, 87502, true});
    // The service's lines a and b follow the server's own sentence, separated by "\r\n". The raw
    // literal holds these as JSON escapes, since serialised text is compared.
    EXPECT_EQ(bj::serialize(erro), R"({"error":"Falha ao gerar link de pagamento!\r\na\r\nb"})");
    // back() is the refused request: it did reach the service, so its body can still be checked.
    EXPECT_NE(link_->Pedidos().back().Corpo.find("\"tem_multa\":true"), std::string::npos);

    r = pdv.Execute("TSMPagamento.EnviarAnaliseAntiFraude", {TZuBaseObject::ObjetoParaJSON(Analise(87501))});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    EXPECT_EQ(r.at("result"), (bj::array{true}));
    // The fake answered "aprovado" and the row holds it in capitals. Of the card only the first
    // six and last four digits are kept.
    EXPECT_EQ(linktest::Analises(), (V{"87501|APROVADO|Seguir|411122******4444"}));

    r = pdv.Execute("TSMPagamento.EnviarAnaliseAntiFraude", {TZuBaseObject::ObjetoParaJSON(Analise(87502))});
    // Sale 87502 has no tickets to analyse, so the call ends in an error instead of false.
    EXPECT_EQ(bj::serialize(r),
              R"({"error":"Erro ao analisar anti fraude: Não foi encontrada passagens para análise de crédito"})");
}

// Covers both ways of passing arguments over REST, in the path and in the body, then searches what
// the server sent and wrote for card data.
TEST_F(LinkPdv, WebClientOverRest)
{
    // The arguments are path segments in call order, with the space as %20 and the @ as %40.
    // ConferirLink expects the same values as over TCP, so they must arrive decoded.
    auto r = e2e::HttpExchange(servidor_->HttpPort, "GET",
                               "/datasnap/rest/TSMPagamento/GerarLinkDePagamento/87501/87010/"
                               "(31)%2099999-8888/ana%40exemplo.test/100",
                               Web(), "", 20s);
    ASSERT_EQ(r.Status, 200) << r.Body;
    // A REST answer is the value itself.
    ConferirLink(bj::parse(r.Body));

    antifraude_->DefinirStatus("Aprovado", "Revisar manualmente");
    // The object itself is the body here, not wrapped in "_parameters".
    r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMPagamento/%22EnviarAnaliseAntiFraude%22/", Web(),
                          bj::serialize(TZuBaseObject::ObjetoParaJSON(Analise(87503))), 20s);
    ASSERT_EQ(r.Status, 200) << r.Body;
    // The status is approved and still the answer is false: with "Revisar manualmente" beside it,
    // an approval alone isn't enough. A refusal of this kind is a normal 200 answer, not an error.
    EXPECT_EQ(bj::parse(r.Body), bj::value(false));
    // The analysis is stored even though the answer was false. SetUp cleared the table, so this is
    // the only row.
    EXPECT_EQ(linktest::Analises(), (V{"87503|APROVADO|Revisar manualmente|411122******4444"}));
    ASSERT_EQ(antifraude_->Pedidos().size(), 1u);
    // BPeTipoAmbiente is 1 in SetUp, which selects the production token over the one for
    // homologation.
    EXPECT_EQ(antifraude_->Pedidos()[0].Cabecalho("Authorization"), linktest::kTokenProducao);
    // The card's security code must not reach the analysis service either.
    EXPECT_FALSE(linktest::ContemSegredo(antifraude_->Pedidos()[0].Corpo, linktest::kCvv));

    // Nothing the server wrote holds the card, its code or a token.
    for (const auto& [arquivo, texto] : linktest::Arquivos(servidor_->Home.Path()))
        for (const std::string& proibido : linktest::Segredos())
            EXPECT_FALSE(linktest::ContemSegredo(texto, proibido)) << arquivo << " holds " << proibido;
}

// Runs the demo data and the shipped example request against the real server, so a change to
// either that breaks the other shows up here.
TEST_F(LinkPdv, TheExampleOfTheDemoTeleSale)
{
    // Loaded after SetUp, so the demo's settings take the place of the fakes' addresses until the
    // URL is set again below.
    linktest::CarregarDemo();
    const std::string base = "/datasnap/rest/TSMPagamento/";
    // Read from the source tree and posted exactly as it stands, so the example file itself is
    // under test.
    const std::string analise = korvane::test::ReadText(korvane::test::SourcePath("exemplos/analise-antifraude.json"));

    // As the demo's settings leave them: both services down, nothing stored.
    auto r = e2e::HttpExchange(servidor_->HttpPort, "GET",
                               base + "GerarLinkDePagamento/87000/87000/(11)%2098888-7777/beatriz%40example.com/188.8",
                               Web(), "", 20s);
    // Only the fixed start of the message is searched for; the rest depends on how the connection
    // fails.
    EXPECT_NE(r.Body.find("Request Error "), std::string::npos) << r.Body;
    r = e2e::HttpExchange(servidor_->HttpPort, "GET", base + "CarregarLinkDePagamento/87000", Web(), "", 20s);
    ASSERT_EQ(r.Status, 200) << r.Body;
    data::TClientDataSet cds;
    cds.SetData(e2e::Bytes(bj::parse(r.Body)));
    // The failed call stored no link, so this record is the one the demo data brings.
    EXPECT_EQ(cds.RecordCount(), 1);
    r = e2e::HttpExchange(servidor_->HttpPort, "GET", base + "ConsultarAnaliseAntiFraude/87000", Web(), "", 20s);
    // The demo sale already has an approved analysis, so the query answers true without the
    // service.
    EXPECT_EQ(bj::parse(r.Body), bj::value(true)) << r.Body;
    r = e2e::HttpExchange(servidor_->HttpPort, "POST", base + "%22EnviarAnaliseAntiFraude%22/", Web(), analise, 20s);
    EXPECT_NE(r.Body.find("Erro ao analisar anti fraude: Request Error "), std::string::npos) << r.Body;
    // Still two rows after the failed analysis: a service that can't be reached leaves none
    // behind.
    EXPECT_EQ(linktest::Analises().size(), 2u);

    // With the service up, the example card is analysed on the sale's two tickets.
    linktest::DefinirParametro("AntifraudeTelevendaURL", antifraude_->Url());
    r = e2e::HttpExchange(servidor_->HttpPort, "POST", base + "%22EnviarAnaliseAntiFraude%22/", Web(), analise, 20s);
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(bj::parse(r.Body), bj::value(true));
    // back() is the row just added, after the demo's own.
    EXPECT_EQ(linktest::Analises().back(), "87000|APROVADO|Seguir|411122******4444");
    // Only the second post arrived; the first went to the demo's address and never reached this
    // fake.
    ASSERT_EQ(antifraude_->Pedidos().size(), 1u);
    const std::string corpo = antifraude_->Pedidos()[0].Corpo;
    const bj::value v = bj::parse(corpo);
    EXPECT_EQ(v.at("viagens").as_array().size(), 2u);
    // The domain is the demo's, not the televenda.empresa.test of SetUp, which shows that the
    // demo's settings are in force.
    EXPECT_EQ(v.at("cliente").at("email").as_string(), "87000001089@televenda.korvane-demo.example");
    EXPECT_EQ(v.at("endereco").at("pais").as_string(), "Brasil");
    EXPECT_FALSE(linktest::ContemSegredo(corpo, "123")) << corpo;
    // Only the service's URL was changed after the demo was loaded, so this is the token which
    // that load left in force.
    EXPECT_EQ(antifraude_->Pedidos()[0].Cabecalho("Authorization"), "TRVN zgv:zgv-00000000-0000-0000-0000-000000000000");
}
