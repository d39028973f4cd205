// The kinds of failure of the REST client and the service call routine, the read time-out apart from
// the connection's, and TLS 1.2 alone, against the local HTTP fake.
#include "common/uRest.h"
#include "platform/net/RestClient.h"
#include "tests/fakes/FakeHttp.h"
#include "tests/support/CertificadosTeste.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>

using fakes::FakeHttp;
using fakes::RespostaHttp;
using net::TRESTFalha;
using net::TRESTRequestMethod;

namespace {

// The failure of a GET with the options (houve false when it was answered).
struct Falha {
    bool houve = false;
    TRESTFalha tipo = TRESTFalha::Outra;
    int codigo = 0;
    std::string mensagem, causa;
};

// Turns the exception into a value the tests can compare. An answer of any status leaves the
// defaults in place, and an exception of another type is not caught here, so it fails the calling
// test.
Falha Chamar(const std::string& url, const TOpcoesRequisicaoRest& opcoes)
{
    Falha f;
    try {
        ExecutarRequisicaoRest(TRESTRequestMethod::rmGET, url, {}, "", opcoes);
    } catch (const ERequisicaoRest& e) {
        // The braces fill the members in declaration order, so reordering the fields of Falha
        // would break this line.
        f = {true, e.Falha, e.Codigo, e.what(), e.Causa};
    }
    return f;
}

TEST(RestClientFalhas, EachFailureTellsItsKind)
{
    const auto& cert = korvane::test::Certificados();
    FakeHttp silencioso;
    RespostaHttp tarde = RespostaHttp::Json("{}");
    // Twice the 15 s bound checked below, so a call that waited for the answer could not pass.
    tarde.AtrasoMs = 30000; // the fake's wait ends with the fake
    silencioso.Responder("/", tarde);
    FakeHttp tls(fakes::TlsHttp{cert.servidor.certificado, cert.servidor.chave});
    tls.Responder("/", RespostaHttp::Json("{}"));
    int fechada = 0;
    {
        FakeHttp efemero;
        // The port was really bound a moment ago. The fake is destroyed at the end of this block,
        // so the number is kept outside it and a later connection finds no listener.
        fechada = efemero.Porta();
    }

    TOpcoesRequisicaoRest leitura;
    // Zero does not mean an immediate cut: the next test gets an answer after 100 ms with the same
    // setting. Here it leaves the 300 ms read limit to end the call.
    leitura.TimeoutMs = 0;
    leitura.ConnectTimeoutMs = 2000;
    leitura.ReadTimeoutMs = 300;
    TOpcoesRequisicaoRest total; // the whole exchange bounded, the connection up: a read time-out too
    total.TimeoutMs = 300;

    const struct {
        const char* caso;
        std::string url;
        TOpcoesRequisicaoRest opcoes;
        TRESTFalha tipo;
    } casos[] = {
        {"a refused connection", "http://127.0.0.1:" + std::to_string(fechada) + "/", {}, TRESTFalha::Socket},
        {"a silent server, read time-out", silencioso.Url("/"), leitura, TRESTFalha::TempoLeitura},
        {"a silent server, whole exchange", silencioso.Url("/"), total, TRESTFalha::TempoLeitura},
        {"a peer the store does not trust", tls.Url("/"), {}, TRESTFalha::Tls},
    };
    for (const auto& c : casos) {
        const auto inicio = std::chrono::steady_clock::now();
        const Falha f = Chamar(c.url, c.opcoes);
        const auto decorrido = std::chrono::steady_clock::now() - inicio;
        // Stops the test at once, since without a failure the kind and texts below would just be
        // the defaults.
        ASSERT_TRUE(f.houve) << c.caso;
        EXPECT_EQ(f.tipo, c.tipo) << c.caso << ": " << f.mensagem;
        // Ties the two texts together: the cause is the message without its prefix, so "Read timed
        // out" arrives as "Request Error Read timed out".
        EXPECT_EQ(f.mensagem, "Request Error " + f.causa) << c.caso;
        EXPECT_LT(decorrido, std::chrono::milliseconds(15000)) << c.caso; // never the server's 30 s
    }
    // For a refused connection the code is the system's errno value, not an HTTP status.
    EXPECT_EQ(Chamar("http://127.0.0.1:" + std::to_string(fechada) + "/", {}).codigo, ECONNREFUSED);
    EXPECT_EQ(Chamar(silencioso.Url("/"), leitura).causa, "Read timed out");
    EXPECT_STREQ(net::NomeFalha(TRESTFalha::TempoLeitura), "ReadTimeout");
}

TEST(RestClientFalhas, AReadTimeOutDoesNotCutAnAnswerThatComesInTime)
{
    FakeHttp servico;
    RespostaHttp logo = RespostaHttp::Json(R"({"ok":1})");
    // The delay is well under the 1500 ms read limit, which leaves room for a slow machine.
    logo.AtrasoMs = 100;
    servico.Responder("/", logo);
    TOpcoesRequisicaoRest opcoes;
    opcoes.TimeoutMs = 0;
    opcoes.ReadTimeoutMs = 1500;
    auto r = ExecutarRequisicaoRest(TRESTRequestMethod::rmGET, servico.Url("/"), {}, "", opcoes);
    EXPECT_EQ(r->StatusCode, 200);
    EXPECT_EQ(r->Content, R"({"ok":1})");
}

TEST(RestClientFalhas, TlsTwelveAloneStillReachesAServerThatSpeaksIt)
{
    const auto& cert = korvane::test::Certificados();
    FakeHttp tls(fakes::TlsHttp{cert.servidor.certificado, cert.servidor.chave});
    tls.Responder("/", RespostaHttp::Json(R"({"tls":12})"));
    // The first value is the time-out in milliseconds, the second the CA to trust. Without that CA
    // this server would be refused, as the first test shows.
    TOpcoesRequisicaoRest opcoes{5000, cert.ca};
    // The restriction is added to normal peer verification and does not replace it.
    opcoes.SomenteTls12 = true;
    auto r = ExecutarRequisicaoRest(TRESTRequestMethod::rmGET, tls.Url("/"), {}, "", opcoes);
    EXPECT_EQ(r->StatusCode, 200);
    EXPECT_EQ(r->Content, R"({"tls":12})");
}

} // namespace
