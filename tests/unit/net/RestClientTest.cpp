// The outgoing REST client and the service call routine, against the local HTTP fake.
#include "common/uRest.h"
#include "platform/net/RestClient.h"
#include "tests/fakes/FakeHttp.h"
#include "tests/support/CertificadosTeste.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using fakes::FakeHttp;
using fakes::PedidoHttp;
using fakes::RespostaHttp;
using net::TRESTRequestMethod;

namespace {

using korvane::test::ErrorMessage;

// One call carries parameters of four kinds, and the request recorded by the fake shows where each
// one ended up and in what form.
TEST(RestClient, ParametersGoOutInOrderEachByItsKind)
{
    FakeHttp servico;
    // The path is scripted in its encoded form. The fake answers 404 to a path it has no script
    // for, so the 200 below already shows that the segment was encoded.
    servico.Responder("/clientes/42%20a/contas", RespostaHttp::Json(R"({"ok":true})"));
    TArrayParamRequest p;
    // Blanks, equals signs and a colon in the value show that a header with encoding off is passed
    // on as given.
    AdicionarParametroRequisicao(p, "Authorization", "Basic dXNlcjpzZW5oYQ== : x", false, rpHTTPHEADER);
    AdicionarParametroRequisicao(p, "X-Codificado", "a b/c", true, rpHTTPHEADER);
    AdicionarParametroRequisicao(p, "id", "42 a", true, rpURLSEGMENT);
    // Added before "a" on purpose: the query keeps the order of the calls and is not sorted by
    // name. The ampersand must become %26, or it would start another parameter.
    AdicionarParametroRequisicao(p, "z", "1&2", true, rpGETorPOST);
    // Encoding works on UTF-8 bytes, so this one letter becomes the two escapes %C3%A7.
    AdicionarParametroRequisicao(p, "a", "ç", true, rpGETorPOST);
    // With encoding off the plus stays a plus in the query.
    AdicionarParametroRequisicao(p, "cru", "x+y", false, rpGETorPOST);
    AdicionarParametroRequisicao(p, "corpo", "{\"nunca\":1}", false, rpREQUESTBODY);

    auto r = ExecutarRequisicaoRest(TRESTRequestMethod::rmGET, servico.Url("/clientes/{id}/contas"), p, "");
    ASSERT_EQ(r->StatusCode, 200);
    EXPECT_EQ(r->Content, R"({"ok":true})");
    EXPECT_EQ(r->ContentType, "application/json");

    // Guards the index below and shows that one call made exactly one request.
    ASSERT_EQ(servico.Pedidos().size(), 1u);
    const PedidoHttp pedido = servico.Pedidos()[0];
    EXPECT_EQ(pedido.Metodo, "GET");
    EXPECT_EQ(pedido.Alvo, "/clientes/42%20a/contas?z=1%262&a=%C3%A7&cru=x+y");
    EXPECT_EQ(pedido.Cabecalho("Authorization"), "Basic dXNlcjpzZW5oYQ== : x"); // unchanged
    EXPECT_EQ(pedido.Cabecalho("X-Codificado"), "a%20b%2Fc");
    EXPECT_EQ(pedido.Cabecalho("Accept"), "*/*");
    EXPECT_EQ(pedido.Cabecalho("Accept-Charset"), "UTF-8, *;q=0.8");
    EXPECT_FALSE(pedido.TemCabecalho("User-Agent"));
    EXPECT_FALSE(pedido.TemCabecalho("Content-Type"));
    EXPECT_EQ(pedido.Corpo, ""); // the body kind is never sent
}

TEST(RestClient, AJsonBodyOnlyWhenOneIsGiven)
{
    FakeHttp servico;
    // The 201 differs from the usual 200, so the checks below show that the scripted status is
    // passed through.
    servico.Responder("/pix", RespostaHttp::Json("{}", 201));
    TArrayParamRequest p;
    AdicionarParametroRequisicao(p, "versao", "2", true, rpGETorPOST);

    const struct {
        TRESTRequestMethod metodo;
        const char* nome;
    } metodos[] = {{TRESTRequestMethod::rmPOST, "POST"},
                   {TRESTRequestMethod::rmPUT, "PUT"},
                   {TRESTRequestMethod::rmPATCH, "PATCH"},
                   {TRESTRequestMethod::rmDELETE, "DELETE"}};
    for (const auto& m : metodos) {
        // Drops the requests recorded so far but keeps the scripted answers, so each method is
        // checked on its own request.
        servico.Limpar();
        auto r = ExecutarRequisicaoRest(m.metodo, servico.Url("/pix"), p, R"({"valor":"10.00"})");
        EXPECT_EQ(r->StatusCode, 201) << m.nome;
        ASSERT_EQ(servico.Pedidos().size(), 1u) << m.nome;
        const PedidoHttp pedido = servico.Pedidos()[0];
        EXPECT_EQ(pedido.Metodo, m.nome);
        EXPECT_EQ(pedido.Alvo, "/pix?versao=2") << m.nome; // beside a body, parameters go in the query
        EXPECT_EQ(pedido.Corpo, R"({"valor":"10.00"})") << m.nome;
        EXPECT_EQ(pedido.Cabecalho("Content-Type"), "application/json") << m.nome;
    }

    // An empty body: nothing is sent, not even a content type.
    for (const auto& m : metodos) {
        servico.Limpar();
        // No parameters are passed here, because on a POST without a body they would themselves
        // become a form body, as the last case shows.
        ExecutarRequisicaoRest(m.metodo, servico.Url("/pix"), {}, "");
        // The checked access throws when nothing was recorded, instead of reading past the end.
        const PedidoHttp pedido = servico.Pedidos().at(0);
        EXPECT_EQ(pedido.Metodo, m.nome);
        EXPECT_EQ(pedido.Corpo, "") << m.nome;
        EXPECT_FALSE(pedido.TemCabecalho("Content-Type")) << m.nome;
    }

    // Without a body a POST carries its parameters as a form.
    servico.Limpar();
    // The same parameter that went in the query beside a JSON body now forms the body, and the
    // target has no query.
    ExecutarRequisicaoRest(TRESTRequestMethod::rmPOST, servico.Url("/pix"), p, "");
    EXPECT_EQ(servico.Pedidos().at(0).Alvo, "/pix");
    EXPECT_EQ(servico.Pedidos().at(0).Corpo, "versao=2");
    EXPECT_EQ(servico.Pedidos().at(0).Cabecalho("Content-Type"), "application/x-www-form-urlencoded");
}

// An HTTP error status is an answer, not a failure: the call returns normally and the caller must
// look at StatusCode. Exceptions are for requests that got no usable answer.
TEST(RestClient, HttpErrorStatusesComeBackAsResponses)
{
    FakeHttp servico;
    servico.Responder("/falha", RespostaHttp::Json(R"({"erro":"interno"})", 500));
    RespostaHttp texto;
    texto.Status = 422;
    texto.ContentType = "text/plain; charset=utf-8";
    texto.Corpo = "CPF inválido";
    texto.Cabecalhos.emplace_back("X-Request-Id", "abc-1");
    servico.Responder("/recusa", texto);

    auto r = ExecutarRequisicaoRest(TRESTRequestMethod::rmGET, servico.Url("/falha"), {}, "");
    EXPECT_EQ(r->StatusCode, 500);
    EXPECT_EQ(r->Content, R"({"erro":"interno"})");

    r = ExecutarRequisicaoRest(TRESTRequestMethod::rmPOST, servico.Url("/recusa"), {}, "{}");
    EXPECT_EQ(r->StatusCode, 422);
    EXPECT_EQ(r->ContentType, "text/plain; charset=utf-8");
    EXPECT_EQ(r->Content, "CPF inválido");
    // The header was sent as X-Request-Id, so the lookup ignores letter case.
    EXPECT_EQ(r->Header("x-request-id"), "abc-1");

    // The path has no script, and the fake's own 404 also comes back as a response.
    r = ExecutarRequisicaoRest(TRESTRequestMethod::rmGET, servico.Url("/sem-roteiro"), {}, "");
    EXPECT_EQ(r->StatusCode, 404);
}

TEST(RestClient, TransportFailuresRaiseRequestError)
{
    FakeHttp servico;
    RespostaHttp tarde = RespostaHttp::Json("{}");
    // Three numbers work together: the client gives up after 300 ms, the answer would come after
    // 3000, and the test allows 2500. Waiting for the answer would therefore break the bound.
    tarde.AtrasoMs = 3000;
    servico.Responder("/lento", tarde);

    const auto inicio = std::chrono::steady_clock::now();
    const std::string erro = ErrorMessage([&] {
        ExecutarRequisicaoRest(TRESTRequestMethod::rmGET, servico.Url("/lento"), {}, "", {300, ""});
    });
    const auto decorrido = std::chrono::steady_clock::now() - inicio;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(erro.rfind("Request Error ", 0), 0u) << erro;
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(erro.find("imed out"), std::string::npos) << erro;
    EXPECT_LT(decorrido, std::chrono::milliseconds(2500));

    int fechada = 0;
    {
        FakeHttp efemero;
        // Once this fake is destroyed nothing listens on its port, which gives an address that
        // refuses connections.
        fechada = efemero.Porta();
    }
    const std::string recusa = ErrorMessage([&] {
        ExecutarRequisicaoRest(TRESTRequestMethod::rmGET, "http://127.0.0.1:" + std::to_string(fechada) + "/", {}, "");
    });
    EXPECT_EQ(recusa.rfind("Request Error ", 0), 0u) << recusa;
}

TEST(RestClient, RedirectsAreFollowedToHttpOnlyAndCapped)
{
    FakeHttp servico;
    servico.Responder("/velho", RespostaHttp::Redirecionar("/novo"));
    servico.Responder("/novo", RespostaHttp::Json(R"({"onde":"novo"})"));
    servico.Responder("/ftp", RespostaHttp::Redirecionar("ftp://127.0.0.1/arquivo"));
    // The path redirects to itself, so only the client's own limit can end the chain.
    servico.Responder("/laco", RespostaHttp::Redirecionar("/laco", 301));

    // The Location is a bare path and is resolved against the server first called. FullRequestURI
    // then holds the final address, not the one requested.
    auto r = ExecutarRequisicaoRest(TRESTRequestMethod::rmGET, servico.Url("/velho"), {}, "");
    EXPECT_EQ(r->StatusCode, 200);
    EXPECT_EQ(r->Content, R"({"onde":"novo"})");
    EXPECT_EQ(r->FullRequestURI, servico.Url("/novo"));
    EXPECT_TRUE(r->Header("Location").empty()); // the headers are the last answer's

    // A redirect to a scheme other than HTTP raises the request error; the 302-style answer is not
    // handed back as a response.
    EXPECT_EQ(ErrorMessage([&] { ExecutarRequisicaoRest(TRESTRequestMethod::rmGET, servico.Url("/ftp"), {}, ""); })
                  .rfind("Request Error ", 0),
              0u);
    // Clears the requests of the earlier cases so that the count below covers the loop alone.
    servico.Limpar();
    EXPECT_EQ(ErrorMessage([&] { ExecutarRequisicaoRest(TRESTRequestMethod::rmGET, servico.Url("/laco"), {}, ""); })
                  .rfind("Request Error ", 0),
              0u);
    EXPECT_EQ(servico.Pedidos().size(), 6u); // the first request and five redirects
}

// TLS always verifies the peer and its name: only the CA the request trusts, only the right name.
TEST(RestClient, TlsVerifiesThePeerAndItsName)
{
    // Two servers use certificates from the test set, one valid for the local names and one made
    // out to another name. Both must outlive the table below, which refers to them.
    const auto& cert = korvane::test::Certificados();
    FakeHttp servico(fakes::TlsHttp{cert.servidor.certificado, cert.servidor.chave});
    servico.Responder("/status", RespostaHttp::Json(R"({"tls":true})"));
    FakeHttp outroNome(fakes::TlsHttp{cert.servidorOutroNome.certificado, cert.servidorOutroNome.chave});
    outroNome.Responder("/status", RespostaHttp::Json("{}"));

    // The certificate has to cover the numeric address as well as the host name, since each is
    // checked against the name used in the URL.
    for (const char* host : {"127.0.0.1", "localhost"}) {
        auto r = ExecutarRequisicaoRest(TRESTRequestMethod::rmGET, servico.Url("/status", host), {}, "", {5000, cert.ca});
        EXPECT_EQ(r->StatusCode, 200) << host;
        EXPECT_EQ(r->Content, R"({"tls":true})") << host;
    }

    const struct {
        const char* caso;
        // Held by reference, so the rows point to the running servers.
        const FakeHttp& servidor;
        // An empty text means no CA of its own, so the system store decides.
        std::string ca;
    } recusas[] = {
        {"the system store does not know the test CA", servico, ""},
        {"another CA", servico, cert.caEstranha},
        {"a certificate for another name", outroNome, cert.ca},
    };
    for (const auto& r : recusas) {
        const std::string erro = ErrorMessage([&] {
            ExecutarRequisicaoRest(TRESTRequestMethod::rmGET, r.servidor.Url("/status"), {}, "", {5000, r.ca});
        });
        // A failed verification reaches the caller as the same error as other transport failures.
        EXPECT_EQ(erro.rfind("Request Error ", 0), 0u) << r.caso << ": " << erro;
    }
    EXPECT_EQ(outroNome.Pedidos().size(), 0u); // nothing reached a server that was not trusted
}

// Needs no server, because MontarUrl builds the text without sending it.
TEST(RestClient, TheUrlIsBuiltAsSent)
{
    net::TRESTRequest req;
    // The placeholder appears twice and both places are filled. The URL already has a query, so
    // the further parameter is joined with an ampersand and not a second question mark.
    req.Url = "http://h/{a}/x/{a}?fixo=1";
    req.Params = {{"a", "1/2", net::TRESTRequestParameterKind::pkURLSEGMENT, true},
                  {"q", "v w", net::TRESTRequestParameterKind::pkGETorPOST, true}};
    EXPECT_EQ(net::MontarUrl(req), "http://h/1%2F2/x/1%2F2?fixo=1&q=v%20w");
    // Without encoding the slash in "1/2" goes in as it is and splits one path segment into two.
    req.Params[0].Encode = false;
    EXPECT_EQ(net::MontarUrl(req), "http://h/1/2/x/1/2?fixo=1&q=v%20w");
}

} // namespace
