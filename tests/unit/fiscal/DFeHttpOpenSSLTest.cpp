// Sends over HTTPS with the company's certificate against a local server that requires a client
// certificate of the test CA; and the download rules of a certificate given by URL.
#include "fiscal/ZuBlocoX.DFeHttpOpenSSL.h"
#include "fiscal/ZuBlocoX.DFeSSL.h"

#include "tests/fakes/FakeHttpsCliente.h"
#include "tests/support/CertificadosTeste.h"
#include "tests/unit/fiscal/FiscalTeste.h"

#include <gtest/gtest.h>
#include <openssl/crypto.h>

#include <sys/stat.h>
#include <utime.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

using namespace fiscal;
using fakes::FakeHttpsCliente;
using fakes::RespostaHttps;
using fiscalteste::Falha;
using korvane::test::Certificados;
using korvane::test::LerArquivo;

namespace {

using Relogio = std::chrono::steady_clock;

long MsDesde(Relogio::time_point t) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - t).count());
}

FakeHttpsCliente::Opcoes Servidor(bool exigirCliente = true) {
    const auto& c = Certificados();
    return {c.servidor.certificado, c.servidor.chave, c.ca, exigirCliente};
}

RespostaHttps Resposta(int status, std::string corpo, int atraso = 0) {
    RespostaHttps r;
    r.Status = status;
    r.Corpo = std::move(corpo);
    r.AtrasoMs = atraso;
    return r;
}

// The facade as the fiscal road sets it up, trusting the test CA.
std::unique_ptr<TDFeSSL> Facade(const std::string& pfx = Certificados().empresaPfx) {
    auto ssl = std::make_unique<TDFeSSL>();
    ssl->SetSSLCryptLib(cryOpenSSL);
    ssl->SetSSLHttpLib(httpOpenSSL);
    ssl->SetArquivoPFX(pfx);
    ssl->SetSenha(Certificados().senhaPfx);
    ssl->ArquivoCA = Certificados().ca;
    return ssl;
}

TEST(DFeHttpOpenSSL, RequestAsComposed) {
    FakeHttpsCliente fake(Servidor());
    fake.Responder("/ws", Resposta(200, "<ok>ã</ok>"));
    auto ssl = Facade();
    EXPECT_EQ(ssl->Enviar("<env>ç</env>", fake.Url("/ws?x=1"), "http://ws/Acao", "", "Bearer abc"), "<ok>ã</ok>");
    EXPECT_EQ(ssl->HTTPResultCode(), 200);
    EXPECT_EQ(ssl->InternalErrorCode(), 0);
    EXPECT_TRUE(ssl->CertificadoLido()); // loaded before the send

    // No action: no SOAPAction line; a given content type goes out as given.
    EXPECT_EQ(ssl->Enviar("<b/>", fake.Url("/ws"), "", "text/xml"), "<ok>ã</ok>");
    // The content type goes with a request without a body as well; a back end given none sends
    // none, not the HTTP client's form type.
    EXPECT_EQ(ssl->Enviar("", fake.Url("/ws"), ""), "<ok>ã</ok>");
    EXPECT_EQ(ssl->SSLHttpClass().Enviar("<c/>", fake.Url("/ws"), "", ""), "<ok>ã</ok>");

    const auto pedidos = fake.Pedidos();
    ASSERT_EQ(pedidos.size(), 4u);
    const auto& p = pedidos[0];
    EXPECT_EQ(p.Metodo, "POST");
    EXPECT_EQ(p.Alvo, "/ws?x=1");
    EXPECT_EQ(p.Versao, 11);
    EXPECT_EQ(p.Cabecalho("Host"), "127.0.0.1");
    EXPECT_EQ(p.Cabecalho("Content-Type"), "application/soap+xml; charset=utf-8");
    EXPECT_EQ(p.Cabecalho("SOAPAction"), "\"http://ws/Acao\"");
    EXPECT_EQ(p.Cabecalho("User-Agent"), "Synapse OpenSSL Zu/1.0");
    EXPECT_EQ(p.Cabecalho("Authorization"), "Bearer abc");
    EXPECT_FALSE(p.TemCabecalho("Expect"));
    EXPECT_EQ(p.Corpo, "<env>ç</env>");
    EXPECT_EQ(p.SujeitoCliente, "C=BR, O=Korvane Testes, CN=EMPRESA TESTE LTDA:" + Certificados().cnpjEmpresa);

    const auto& q = pedidos[1];
    EXPECT_FALSE(q.TemCabecalho("SOAPAction"));
    EXPECT_FALSE(q.TemCabecalho("Authorization"));
    EXPECT_EQ(q.Cabecalho("Content-Type"), "text/xml");
    EXPECT_EQ(pedidos[2].Metodo, "GET");
    EXPECT_EQ(pedidos[2].Cabecalho("Content-Type"), "application/soap+xml; charset=utf-8");
    EXPECT_EQ(pedidos[3].Metodo, "POST");
    EXPECT_FALSE(pedidos[3].TemCabecalho("Content-Type"));
}

// TimeOut bounds every wait of the exchange, not the exchange: an answer that keeps coming takes
// as long as it takes, a server silent for longer than TimeOut fails it.
TEST(DFeHttpOpenSSL, TimeOutBoundsEachWaitNotTheWholeExchange) {
    FakeHttpsCliente fake(Servidor());
    const std::string corpo = "<resposta>" + std::string(600, 'x') + "</resposta>";
    RespostaHttps aosPoucos = Resposta(200, corpo);
    aosPoucos.Pedacos = 6;
    aosPoucos.IntervaloPedacosMs = 1000;
    fake.Responder("/aos-poucos", aosPoucos);
    fake.Responder("/calada", Resposta(200, "tarde", 6000));
    struct Envio {
        std::string caminho, resposta, erro;
        long ms = 0;
    };
    Envio envios[] = {{"/aos-poucos", "", "", 0}, {"/calada", "", "", 0}};
    std::vector<std::thread> threads; // both at once: the test waits the six seconds once
    for (Envio& e : envios)
        threads.emplace_back([&fake, &e] {
            auto ssl = Facade();
            ssl->SetTimeOut(5000);
            ssl->CarregarCertificado();
            const auto inicio = Relogio::now();
            e.erro = Falha<EZuBlocoXDFeException>([&] { e.resposta = ssl->Enviar("<x/>", fake.Url(e.caminho), "a"); });
            e.ms = MsDesde(inicio);
        });
    for (auto& t : threads) t.join();

    EXPECT_EQ(envios[0].erro, "");
    EXPECT_EQ(envios[0].resposta, corpo);
    EXPECT_GE(envios[0].ms, 5900);

    EXPECT_EQ(envios[1].erro.rfind("Erro Interno: ", 0), 0u) << envios[1].erro;
    EXPECT_NE(envios[1].erro.find("nothing sent or received for 5000 milliseconds"), std::string::npos) << envios[1].erro;
    // Failed after waiting TimeOut: the answer, due a second later, never came into it.
    EXPECT_GE(envios[1].ms, 4900);
}

TEST(DFeHttpOpenSSL, ProxyFromTheFacade) {
    // A plain-HTTP address through the proxy: the proxy gets the whole address and its credentials.
    fakes::FakeHttp proxy;
    proxy.Responder([](const fakes::PedidoHttp&) { return fakes::RespostaHttp::Json("ok"); });
    auto ssl = Facade();
    ssl->UseCertificateHTTP = false;
    ssl->SetProxyHost("127.0.0.1");
    ssl->SetProxyPort(std::to_string(proxy.Porta()));
    ssl->SetProxyUser("usuario");
    ssl->SetProxyPass("segredo");
    EXPECT_EQ(ssl->Enviar("<x/>", "http://servico.invalid:8080/ws", "a"), "ok");
    const auto pedidos = proxy.Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].Alvo, "http://servico.invalid:8080/ws");
    EXPECT_EQ(pedidos[0].Cabecalho("Host"), "servico.invalid");
    EXPECT_EQ(pedidos[0].Cabecalho("Proxy-Authorization"), "Basic dXN1YXJpbzpzZWdyZWRv"); // usuario:segredo
}

TEST(DFeHttpOpenSSL, OnlyStatus200To202Pass) {
    FakeHttpsCliente fake(Servidor());
    struct Caso {
        int status;
        bool passa;
    };
    const Caso casos[] = {{200, true}, {201, true}, {202, true}, {203, false}, {500, false}};
    auto ssl = Facade();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.status);
        const std::string caminho = "/s" + std::to_string(caso.status);
        fake.Responder(caminho, Resposta(caso.status, "corpo " + std::to_string(caso.status)));
        std::string resposta;
        const std::string erro = Falha<EZuBlocoXDFeException>([&] { resposta = ssl->Enviar("<x/>", fake.Url(caminho), "a"); });
        EXPECT_EQ(ssl->HTTPResultCode(), caso.status);
        if (caso.passa) {
            EXPECT_EQ(erro, "");
            EXPECT_EQ(resposta, "corpo " + std::to_string(caso.status));
        } else {
            EXPECT_EQ(erro, "Erro Interno: 0\r\nErro HTTP: " + std::to_string(caso.status) + "\r\n\r\ncorpo " +
                                std::to_string(caso.status));
        }
    }
}

TEST(DFeHttpOpenSSL, FailedExchanges) {
    const auto& c = Certificados();
    FakeHttpsCliente fake(Servidor());
    RespostaHttps cortada = Resposta(200, std::string(4000, 'r'));
    cortada.CortarNoMeio = true;
    fake.Responder("/cortada", cortada);
    fake.Responder("/lenta", Resposta(200, "tarde", 6000));
    fake.Responder("/ok", Resposta(200, "ok"));

    struct Caso {
        const char* nome;
        std::string caminho;
        std::function<void(TDFeSSL&)> preparar;
        long limiteMs;
        bool servidorRecusa; // the server, not the client, ends the handshake
    };
    // Each failure comes well before the 20 s time-out (half of it, a bound a loaded machine keeps);
    // the late answer is cut by its own 600 ms time-out, long before the answer's 6 s.
    const Caso casos[] = {
        {"cut mid-reply", "/cortada", [](TDFeSSL&) {}, 10000, false},
        {"late past TimeOut", "/lenta", [](TDFeSSL& s) { s.SetTimeOut(600); }, 4000, false},
        {"server of another CA", "/ok", [&](TDFeSSL& s) { s.ArquivoCA = c.caEstranha; }, 10000, false},
        {"system store only", "/ok", [&](TDFeSSL& s) { s.ArquivoCA.clear(); }, 10000, false},
        {"client of another CA", "/ok", [&](TDFeSSL& s) { s.SetArquivoPFX(c.estrangeiroPfx); }, 10000, true},
        {"no client certificate", "/ok", [&](TDFeSSL& s) { s.UseCertificateHTTP = false; }, 10000, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto ssl = Facade();
        ssl->SetTimeOut(20000);
        caso.preparar(*ssl);
        const std::size_t pedidos = fake.Pedidos().size();
        const auto inicio = Relogio::now();
        const std::string erro = Falha<EZuBlocoXDFeException>([&] { ssl->Enviar("<x/>", fake.Url(caso.caminho), "a"); });
        EXPECT_LT(MsDesde(inicio), caso.limiteMs);
        EXPECT_EQ(erro.rfind("Erro Interno: ", 0), 0u) << erro;
        EXPECT_NE(ssl->InternalErrorCode(), 0);
        EXPECT_EQ(erro.find(c.senhaPfx), std::string::npos);
        if (caso.servidorRecusa) {
            EXPECT_EQ(fake.Pedidos().size(), pedidos);
        }
    }
    EXPECT_GE(fake.HandshakesRecusados(), 2);
}

TEST(DFeHttpOpenSSL, ServerWithAnotherNameIsRefused) {
    const auto& c = Certificados();
    FakeHttpsCliente fake({c.servidorOutroNome.certificado, c.servidorOutroNome.chave, c.ca, true});
    fake.Responder("/ok", Resposta(200, "ok"));
    auto ssl = Facade();
    EXPECT_NE(Falha<EZuBlocoXDFeException>([&] { ssl->Enviar("<x/>", fake.Url("/ok"), "a"); }), "");
    EXPECT_TRUE(fake.Pedidos().empty());
}

TEST(DFeHttpOpenSSL, AbortarFailsTheExchangeAtOnce) {
    FakeHttpsCliente fake(Servidor());
    fake.Responder("/lenta", Resposta(200, "tarde", 5000));
    auto ssl = Facade();
    ssl->SetTimeOut(10000);
    std::thread abortar([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ssl->SSLHttpClass().Abortar();
    });
    const auto inicio = Relogio::now();
    const std::string erro = Falha<EZuBlocoXDFeException>([&] { ssl->Enviar("<x/>", fake.Url("/lenta"), "a"); });
    abortar.join();
    EXPECT_LT(MsDesde(inicio), 1500);
    EXPECT_NE(erro.find("Conexão foi abortada"), std::string::npos) << erro;

    // The next exchange works again.
    fake.Responder("/ok", Resposta(200, "ok"));
    EXPECT_EQ(ssl->Enviar("<x/>", fake.Url("/ok"), "a"), "ok");
}

TEST(DFeHttpOpenSSL, UnavailableProtocolFailsBeforeConnecting) {
    FakeHttpsCliente fake(Servidor());
    for (TSSLType tipo : {LT_SSLv2, LT_SSLv3}) {
        auto ssl = Facade();
        ssl->SSLType = tipo;
        const std::string erro = Falha<EZuBlocoXDFeException>([&] { ssl->Enviar("<x/>", fake.Url("/ok"), "a"); });
        EXPECT_NE(erro.find(std::string(OpenSSL_version(OPENSSL_VERSION)) + ", não suporta " + NomeSSLType(tipo)),
                  std::string::npos)
            << erro;
    }
    EXPECT_TRUE(fake.Pedidos().empty());
    auto tls12 = Facade();
    tls12->SSLType = LT_TLSv1_2;
    fake.Responder("/ok", Resposta(200, "ok"));
    EXPECT_EQ(tls12->Enviar("<x/>", fake.Url("/ok"), "a"), "ok");
}

TEST(DFeHttpOpenSSL, ThreadedSendWaitsWholeSeconds) {
    FakeHttpsCliente fake(Servidor());
    fake.Responder("/300", Resposta(200, "r300", 300));
    fake.Responder("/2000", Resposta(200, "r2000", 2000));
    fake.Responder("/2600", Resposta(200, "r2600", 2600));
    fake.Responder("/500", Resposta(500, "falhou"));
    struct Caso {
        int timeOut;
        std::string caminho;
        std::string resposta, erro;
        long minMs, maxMs;
    };
    const std::string timeout = "Timeout - Não foi possível obter a resposta do servidor";
    const Caso casos[] = {
        // The bounds keep a loaded machine's delays apart from the behaviour: each upper bound is
        // well below the next thing the wrong behaviour would wait for.
        {999, "/2000", "", timeout, 0, 1500},      // below a second: the first check gives up
        {3500, "/300", "r300", "", 250, 2900},     // an answer ends the wait, not a whole second
        {1900, "/2600", "", timeout, 950, 1800},   // whole seconds: one second, not 1.9
        {3500, "/500", "", "Erro na thread de envio: Erro Interno: 0\r\nErro HTTP: 500\r\n\r\nfalhou", 0, 2900},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caminho + " " + std::to_string(caso.timeOut));
        auto ssl = Facade();
        ssl->TimeOutPorThread = true;
        ssl->SetTimeOut(caso.timeOut);
        ssl->CarregarCertificado();
        std::string resposta;
        const auto inicio = Relogio::now();
        const std::string erro = Falha<EZuBlocoXDFeException>([&] { resposta = ssl->Enviar("<x/>", fake.Url(caso.caminho), "a"); });
        const long ms = MsDesde(inicio);
        EXPECT_EQ(erro, caso.erro);
        EXPECT_EQ(resposta, caso.resposta);
        EXPECT_GE(ms, caso.minMs);
        EXPECT_LE(ms, caso.maxMs);
        EXPECT_EQ(ssl->HTTPResultCode(), 0); // the facade's own codes stay untouched
        // The facade goes now, an abandoned send still running: it is stopped and joined.
    }
}

class URLPFX : public fiscalteste::ComPasta {
protected:
    // A local copy with the given content, written `diasAtras` days ago.
    std::string Copia(const std::string& pfx, int diasAtras) {
        std::string p = (pasta / "sub" / "cert.pfx").string();
        std::filesystem::create_directories(pasta / "sub");
        std::filesystem::copy_file(pfx, p, std::filesystem::copy_options::overwrite_existing);
        if (diasAtras > 0) {
            const std::time_t t = std::time(nullptr) - diasAtras * 86400L;
            utimbuf u{t, t};
            ::utime(p.c_str(), &u);
        }
        return p;
    }

    std::unique_ptr<TDFeSSL> FacadeURL(const std::string& local, const std::string& url) {
        auto ssl = Facade("");
        ssl->SetArquivoPFX(local);
        ssl->SetURLPFX(url);
        return ssl;
    }
};

TEST_F(URLPFX, LocalCopyOrDownload) {
    const auto& c = Certificados();
    FakeHttpsCliente fake(Servidor(false));
    RespostaHttps pfx = Resposta(200, LerArquivo(c.empresaPfx));
    pfx.ContentType = "application/x-pkcs12";
    fake.Responder("/cert.pfx", pfx);
    struct Caso {
        const char* nome;
        std::string local;
        int diasAtras;
        bool baixa;
    };
    const Caso casos[] = {
        {"ends in 20 days", c.vence20DiasPfx, 3, false},
        {"ends in 10 days, written today", c.vence10DiasPfx, 0, false},
        {"ends in 10 days, written yesterday", c.vence10DiasPfx, 1, true},
        {"expired", c.expiradoPfx, 2, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::size_t antes = fake.Pedidos().size();
        const std::string local = Copia(caso.local, caso.diasAtras);
        auto ssl = FacadeURL(local, fake.Url("/cert.pfx"));
        ssl->CarregarCertificado();
        EXPECT_EQ(ssl->CertCNPJ(), c.cnpjEmpresa);
        EXPECT_EQ(fake.Pedidos().size() - antes, caso.baixa ? 1u : 0u);
        EXPECT_EQ(LerArquivo(local), LerArquivo(caso.baixa ? c.empresaPfx : caso.local));
        if (caso.baixa) {
            EXPECT_EQ(ssl->CertNumeroSerie(), "04");
            EXPECT_EQ(fake.Pedidos().back().Metodo, "GET");
            EXPECT_EQ(fake.Pedidos().back().SujeitoCliente, ""); // downloads go without the certificate
            EXPECT_TRUE(ssl->UseCertificateHTTP);
        }
    }
    // No local copy at all: the download is written there, folders included.
    const std::string novo = (pasta / "nova" / "pasta" / "c.pfx").string();
    auto ssl = FacadeURL(novo, fake.Url("/cert.pfx"));
    ssl->CarregarCertificado();
    EXPECT_EQ(LerArquivo(novo), LerArquivo(c.empresaPfx));
}

TEST_F(URLPFX, RefusedDownloadsRestoreTheSources) {
    const auto& c = Certificados();
    FakeHttpsCliente fake(Servidor(false));
    fake.Responder("/404.pfx", Resposta(404, "nada"));
    fake.Responder("/vazio.pfx", Resposta(200, ""));
    fake.Responder("/lixo.pfx", Resposta(200, "não é pfx"));
    fake.Responder("/outra.pfx", Resposta(200, LerArquivo(c.empresaDemoPfx)));
    struct Caso {
        std::string caminho;
        std::string mensagem; // %s: the address
    };
    const Caso casos[] = {
        {"/404.pfx", "Http erro 404, baixando Certificado de %s"},
        {"/vazio.pfx", "Certificado obtido de %s é inválido"},
        {"/lixo.pfx", "Certificado obtido de %s é inválido"},
        {"/outra.pfx", "CNPJ do Certificado obtido de %s é diferente do CNPJ atual"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caminho);
        const std::string local = Copia(c.vence10DiasPfx, 1);
        const std::string url = fake.Url(caso.caminho);
        auto ssl = FacadeURL(local, url);
        std::string esperado = caso.mensagem;
        esperado.replace(esperado.find("%s"), 2, url);
        EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { ssl->CarregarCertificado(); }), esperado);
        EXPECT_FALSE(ssl->CertificadoLido());
        EXPECT_EQ(ssl->URLPFX(), url);
        EXPECT_EQ(ssl->ArquivoPFX(), local);
        EXPECT_EQ(ssl->DadosPFX(), "");
        EXPECT_EQ(LerArquivo(local), LerArquivo(c.vence10DiasPfx)); // the local copy stays
        EXPECT_TRUE(ssl->UseCertificateHTTP);
    }
}

} // namespace
