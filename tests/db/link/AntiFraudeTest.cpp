// The anti-fraud analysis through its local fake: the statuses and what the row keeps, the request
// (tickets once each, agency names, totals, environment token), an error status that commits an empty
// row, the failures that leave none, TLS, the secrets that appear nowhere, and sessions that do not
// wait for one another.
#include "tests/db/link/LinkFixture.h"
#include "tests/support/CertificadosTeste.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace linktest;
using fakes::FakeAntiFraude;

namespace {

// Every failure raised by the analysis is expected to start with this text. The tests look for it
// with rfind(..., 0) == 0, which matches only at position 0.
const char* const kErro = "Erro ao analisar anti fraude: ";

class AntiFraude : public LinkDb {
protected:
    // Returns the approval given by the module under test. An exception passes through, so the
    // failure cases wrap the call in Mensagem to get its text.
    bool Enviar(const std::shared_ptr<TAnaliseAntiFraude>& d) { return pagamento.EnviarAnaliseAntiFraude(d); }
};

TEST_F(AntiFraude, StatusesAnswerAndStoredRow)
{
    struct Caso {
        const char* status;
        bool aprovado;
        const char* guardado;
    };
    // Approval compares the service's status with its case, while the row keeps it upper-cased:
    // "Aprovado" is stored as APROVADO, the same as "aprovado", yet is not approved.
    const Caso casos[] = {
        {"aprovado", true, "APROVADO"},
        {"Aprovado", false, "APROVADO"},
        {"reprovado", false, "REPROVADO"},
        {"APR", false, "APR"}, // the service's short forms, read later by the payment queries
        {"pav", false, "PAV"},
    };
    // Rows pile up over the cases, one per call, and are compared once at the end in id order, so
    // an extra or missing row fails too.
    V esperadas;
    for (const Caso& c : casos) {
        antifraude.DefinirStatus(c.status, std::string("Recomendação ") + c.status);
        auto d = Analise();
        EXPECT_EQ(Enviar(d), c.aprovado) << c.status;
        // The call writes the new row's id back into the request object. MAX(Id) is that row
        // because nothing else inserts here.
        EXPECT_EQ(std::to_string(d->Transacao_Id()), ScalarRaw("SELECT MAX(Id) FROM VendaTransacaoAntiFraude"));
        // The card is stored masked, with the first six and last four digits kept:
        // 4111222233334444 becomes 411122******4444.
        esperadas.push_back(std::string("87501|") + c.guardado + "|Recomendação " + c.status + "|411122******4444");
    }
    // An answer without a status is no error: it is not approved, and its row holds empty strings
    // rather than NULLs, since a NULL would turn the whole CONCAT in Analises into NULL.
    antifraude.DefinirModo(FakeAntiFraude::Modo::SemStatus);
    EXPECT_FALSE(Enviar(Analise()));
    esperadas.push_back("87501|||411122******4444");
    EXPECT_EQ(Analises(), esperadas);
}

TEST_F(AntiFraude, RequestCarriesEachTicketOnceWithNamesAndTotals)
{
    auto d = Analise();
    d->SeteMail(""); // made from the CPF and our mail domain
    Enviar(d);
    const auto pedidos = antifraude.Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    const auto& p = pedidos[0];
    EXPECT_EQ(p.Metodo, "POST");
    EXPECT_EQ(p.Alvo, "/analise");
    EXPECT_EQ(p.Versao, 11);
    EXPECT_EQ(p.Cabecalho("Authorization"), kTokenProducao);
    EXPECT_EQ(p.Cabecalho("Content-Type"), "application/json; charset=utf-8");
    EXPECT_FALSE(p.TemCabecalho("User-Agent"));

    const boost::json::object o = boost::json::parse(p.Corpo).as_object();
    // as_int64 throws on a number written with decimals, so this also requires the total to be
    // sent as 150 and not 150.00.
    EXPECT_EQ(o.at("valor_total").as_int64(), 150);
    EXPECT_EQ(o.at("cliente").at("email").as_string(), "52998224725@televenda.empresa.test");
    EXPECT_EQ(o.at("endereco").at("pais").as_string(), "Brasil");
    const auto& viagens = o.at("viagens").as_array();
    ASSERT_EQ(viagens.size(), 2u) << p.Corpo; // ticket 87501 is in two item tables
    EXPECT_EQ(viagens[0].at("origem").as_string(), "Terminal Centro");
    EXPECT_EQ(viagens[0].at("destino").as_string(), "Rodoviária Norte");
    // The ticket's stored date and time go out digit for digit. A shift from the test's zone to
    // UTC would give 2026-04-11T01:30:05Z instead.
    EXPECT_EQ(viagens[0].at("data").as_string(), "2026-04-10T22:30:05Z");
    EXPECT_EQ(viagens[0].at("passageiro").at("tipo_documento").as_string(), "SSP");
    EXPECT_EQ(viagens[1].at("destino").as_string(), "Praia Sul");
    // Searched in the raw text because parsing would lose how the number was written; the comma
    // proves it ends there. 80 + 5.5 + 2.4 + 1.6 + 0.5 = 90, the NULL insurance adding nothing.
    EXPECT_NE(p.Corpo.find("\"valor\":90,"), std::string::npos) << p.Corpo;
    EXPECT_NE(p.Corpo.find("\"valor\":60,"), std::string::npos) << p.Corpo;
    EXPECT_EQ(o.at("vendedor").at("id").as_string(), "ZGVTLV87501");

    // The environment is read again on each call: the same module object switches from the
    // production token to the other one once this parameter changes from 1 to 2.
    DefinirParametro("BPeTipoAmbiente", "2");
    Enviar(Analise(87503));
    ASSERT_EQ(antifraude.Pedidos().size(), 2u);
    EXPECT_EQ(antifraude.Pedidos()[1].Cabecalho("Authorization"), kTokenHomologacao);
    EXPECT_EQ(boost::json::parse(antifraude.Pedidos()[1].Corpo).at("viagens").as_array().size(), 1u);
}

TEST_F(AntiFraude, ErrorStatusCommitsAnEmptyRowAndLogsIt)
{
    antifraude.DefinirModo(FakeAntiFraude::Modo::NaoAutorizado);
    EXPECT_FALSE(Enviar(Analise()));
    EXPECT_EQ(Analises(), (V{"87501|||411122******4444"}));
    // Only the end of the log is compared, as the text before the status line is not fixed here.
    const std::string log = Arquivo("log/AntiFraude.txt");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.substr(log.size() - std::string("401 Unauthorized\n").size()), "401 Unauthorized\n") << log;
}

TEST_F(AntiFraude, FailuresLeaveNoRow)
{
    // enviado tells whether the fake must have received a request, which separates failures found
    // before sending from those that come after it.
    struct Caso {
        std::function<void()> preparar;
        int venda;
        std::string inicio; // of the message after the prefix
        bool enviado;
    };
    // The delay is 3 * 700 = 2100 ms against a time-out of 700 ms, so the request arrives but its
    // answer comes too late. In the last case the URL points away from the fake, which therefore
    // counts nothing.
    const Caso casos[] = {
        {[&] { antifraude.DefinirModo(FakeAntiFraude::Modo::NaoJson); }, 87501,
         "Resposta do serviço de anti fraude não é um objeto JSON.", true},
        {[&] { antifraude.DefinirAtraso(static_cast<int>(kTempoMs) * 3); }, 87501, "Request Error ", true},
        {[] {}, 87502, "Não foi encontrada passagens para análise de crédito", false},
        {[] { ApagarParametro("AntifraudeTelevendaToken"); }, 87501,
         "Parametro não configurado: AntifraudeTelevendaToken", false},
        {[] { DefinirParametro("AntifraudeTelevendaURL", "http://127.0.0.1:9/analise"); }, 87501, "Request Error ",
         false},
    };
    for (const Caso& c : casos) {
        // The framework runs SetUp once per test, so it is repeated here to empty the tables and
        // put back the URL or token that the case before changed. It must come before preparar,
        // which would otherwise be undone.
        SetUp();
        antifraude.DefinirModo(FakeAntiFraude::Modo::Status);
        antifraude.DefinirAtraso(0);
        antifraude.Limpar();
        c.preparar();
        const std::string erro = Mensagem([&] { Enviar(Analise(c.venda)); });
        EXPECT_EQ(erro.rfind(kErro + c.inicio, 0), 0u) << erro;
        EXPECT_TRUE(Analises().empty()) << erro;
        EXPECT_EQ(antifraude.Pedidos().size(), c.enviado ? 1u : 0u) << erro;
    }
    antifraude.DefinirAtraso(0);
}

TEST_F(AntiFraude, TlsPeerIsVerified)
{
    const auto& cert = korvane::test::Certificados();
    // The same server is called twice with only the trusted CA changed, so the second failure can
    // come only from checking its certificate.
    FakeAntiFraude https(fakes::TlsHttp{cert.servidor.certificado, cert.servidor.chave});
    DefinirParametro("AntifraudeTelevendaURL", https.Url("localhost"));

    TSMPagamento::DefinirServicosExternos(kTempoMs, cert.ca);
    EXPECT_TRUE(Enviar(Analise()));
    TSMPagamento::DefinirServicosExternos(kTempoMs, cert.caEstranha);
    const std::string erro = Mensagem([&] { Enviar(Analise()); });
    // These settings are static and outlive the test. They are restored before the checks, and
    // Mensagem has already caught the expected exception, so this line is reached.
    TSMPagamento::DefinirServicosExternos(kTempoMs);
    EXPECT_EQ(erro.rfind(std::string(kErro) + "Request Error ", 0), 0u) << erro;
    EXPECT_EQ(Analises(), (V{"87501|APROVADO|Aprovar a transação|411122******4444"}));
}

TEST_F(AntiFraude, SecretsAppearInNoFileAnswerOrMessage)
{
    std::vector<std::string> textos;
    auto chamar = [&](const std::function<void()>& f) { textos.push_back(Mensagem(f)); };
    chamar([&] { Enviar(Analise()); });
    antifraude.DefinirModo(FakeAntiFraude::Modo::NaoAutorizado);
    chamar([&] { Enviar(Analise()); });
    antifraude.DefinirModo(FakeAntiFraude::Modo::NaoJson);
    chamar([&] { Enviar(Analise()); });
    // From here the other token is in use and the port is dead, so both tokens and a transport
    // error message are covered by the search.
    DefinirParametro("BPeTipoAmbiente", "2");
    DefinirParametro("AntifraudeTelevendaURL", "http://127.0.0.1:9/analise");
    chamar([&] { Enviar(Analise()); });
    for (auto modo : {fakes::FakeLinkPagamento::Modo::Sucesso, fakes::FakeLinkPagamento::Modo::Mensagem400,
                      fakes::FakeLinkPagamento::Modo::Vazio500}) {
        link.DefinirModo(modo);
        chamar([&] {
            for (const auto& l : Linhas(pagamento.GerarLinkDePagamento(87501, 87010, "", "", rtl::Currency(10))))
                textos.push_back(l);
        });
    }
    DefinirParametro("PagamentoPorLinkURL", "http://127.0.0.1:9");
    chamar([&] { pagamento.GerarLinkDePagamento(87501, 87010, "", "", rtl::Currency(10)); });
    // CONCAT_WS skips NULL columns, where CONCAT would lose the whole row and hide a stored secret
    // from the search.
    textos.push_back(ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('|', Venda_Id, eStatus, eMensagem, CartaoNumero))"
                               " FROM VendaTransacaoAntiFraude"));

    std::vector<std::pair<std::string, std::string>> fontes = Arquivos();
    for (const auto& t : textos) fontes.emplace_back("answer", t);
    // Without at least one file the search below would pass having looked at no log at all.
    ASSERT_GT(fontes.size(), textos.size()); // the logs were written
    for (const auto& [fonte, texto] : fontes)
        for (const std::string& proibido : Segredos())
            EXPECT_FALSE(ContemSegredo(texto, proibido)) << fonte << " holds " << proibido << ":\n" << texto;
    // The security code never reached the service either.
    for (const auto& p : antifraude.Pedidos()) {
        // The three-digit code counts only when no digit touches it, so 47391 is no hit. The card
        // number is long enough to be searched as plain text.
        EXPECT_FALSE(ContemSegredo(p.Corpo, kCvv));
        EXPECT_EQ(p.Corpo.find(kCartao), std::string::npos);
    }
}

TEST_F(AntiFraude, AWaitingAnalysisHoldsUpNoOtherSession)
{
    // Session 1 waits on the service for sale 87501 with its row inserted and its transaction open.
    antifraude.DefinirAtrasoVenda(87501, 2000);
    // 4 * 700 = 2800 ms outlasts the 2000 ms delay, so the slow call ends in approval instead of a
    // time-out.
    TSMPagamento::DefinirServicosExternos(kTempoMs * 4);
    // Atomic because it is read while the thread still runs; lento can be plain, being read only
    // after the join.
    std::atomic<bool> lentoTerminou{false};
    bool lento = false;
    std::thread t([&] {
        korvane::test::SessaoDeTeste propria("antifraude-lenta");
        TSMPagamento modulo;
        lento = modulo.EnviarAnaliseAntiFraude(Analise(87501));
        lentoTerminou = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));

    // Meanwhile other sessions analyse the same sale and another one, and ask for a link.
    const auto inicio = std::chrono::steady_clock::now();
    std::vector<std::thread> outras;
    std::atomic<int> aprovadas{0};
    // All four sessions use sale 87503, so they must not block one another either. s is captured
    // by value because the loop changes it.
    for (int s = 0; s < 4; ++s)
        outras.emplace_back([&, s] {
            korvane::test::SessaoDeTeste propria("antifraude-" + std::to_string(s));
            TSMPagamento modulo;
            auto d = Analise(87503);
            if (modulo.EnviarAnaliseAntiFraude(d)) ++aprovadas;
            modulo.GerarLinkDePagamento(87503, 87010, "", "", rtl::Currency(10));
        });
    for (auto& o : outras) o.join();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
    // If the open transaction held the others up, they would have joined only after the slow call
    // ended and the flag would be set. It must stay an EXPECT: an ASSERT would return with t
    // unjoined, and destroying a joinable thread ends the process.
    EXPECT_FALSE(lentoTerminou) << "the slow call should still be waiting (" << ms << " ms)";
    EXPECT_EQ(aprovadas, 4);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaTransacaoAntiFraude WHERE Venda_Id = 87503"), "4");
    // Joined before the time-out and delay are reset, since the slow call runs under both.
    t.join();
    TSMPagamento::DefinirServicosExternos(kTempoMs);
    antifraude.DefinirAtrasoVenda(0, 0);
    EXPECT_TRUE(lento);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaTransacaoAntiFraude WHERE Venda_Id = 87501"), "1");
}

} // namespace
