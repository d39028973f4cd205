// The SMTP session of platform/net against the fake server: TLS either way with the peer and host name
// checked, and no password on a connection that did not become encrypted.
#include "platform/net/Smtp.h"
#include "tests/fakes/FakeSmtp.h"
#include "tests/support/CertificadosTeste.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using fakes::FakeSmtp;
using korvane::test::Certificados;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

FakeSmtp::Opcoes Servidor(bool implicito, bool startTls, const std::string& certificado = "")
{
    FakeSmtp::Opcoes o;
    o.tlsImplicito = implicito;
    o.oferecerStartTls = startTls;
    o.usuario = "loja";
    o.senha = "s3cr3t-smtp";
    o.certificado = certificado;
    return o;
}

net::SmtpConfiguracao Cliente(const FakeSmtp& f, bool implicito, bool startTls, const std::string& ca = "")
{
    net::SmtpConfiguracao c;
    c.host = "localhost";
    c.porta = std::to_string(f.Porta());
    c.usuario = "loja";
    c.senha = "s3cr3t-smtp";
    c.tlsImplicito = implicito;
    c.startTls = startTls;
    c.arquivoCA = ca.empty() ? Certificados().ca : ca;
    c.timeoutSegundos = 10;
    return c;
}

bool Tem(const std::vector<std::string>& linhas, const std::string& parte)
{
    return std::any_of(linhas.begin(), linhas.end(), [&](const std::string& l) { return l.find(parte) != std::string::npos; });
}

TEST(Smtp, TlsBothWaysAndTheWholeTransaction)
{
    for (bool implicito : {true, false}) {
        FakeSmtp f(Servidor(implicito, !implicito));
        net::SmtpSessao s(Cliente(f, implicito, !implicito));
        ASSERT_TRUE(s.Entrar().ok) << (implicito ? "smtps" : "starttls");
        std::vector<std::pair<net::SmtpEtapa, std::size_t>> etapas;
        auto r = s.Enviar("de@korvane.test", {"a@x.test", "b@x.test"}, "Subject: t\r\n\r\n.linha\r\n",
            [&](net::SmtpEtapa e, std::size_t i) { etapas.emplace_back(e, i); });
        EXPECT_TRUE(r.ok) << r.erro;
        EXPECT_TRUE(r.dadosAceitos);
        EXPECT_TRUE(s.Sair().ok);
        EXPECT_EQ(etapas, (decltype(etapas){{net::SmtpEtapa::Remetente, 0}, {net::SmtpEtapa::Destinatario, 0},
                              {net::SmtpEtapa::Destinatario, 1}, {net::SmtpEtapa::Dados, 0}}));
        auto d = f.Dialogo();
        ASSERT_EQ(f.Mensagens().size(), 1u);
        EXPECT_EQ(f.Mensagens()[0].de, "de@korvane.test");
        EXPECT_EQ(f.Mensagens()[0].para, (std::vector<std::string>{"a@x.test", "b@x.test"}));
        EXPECT_EQ(f.Mensagens()[0].dados, "Subject: t\r\n\r\n.linha\r\n");
        // Authenticated only once encrypted; the client's own trace masks the credentials.
        auto tls = std::find(d.begin(), d.end(), "-- tls");
        auto auth = std::find_if(d.begin(), d.end(), [](const std::string& l) { return l.rfind("C: AUTH", 0) == 0; });
        EXPECT_LT(tls, auth);
        EXPECT_THAT(s.Dialogo(), Contains(HasSubstr("C: AUTH ")));
        EXPECT_FALSE(Tem(s.Dialogo(), "s3cr3t") || Tem(s.Dialogo(), "czNjcjN0")) << "password in the trace";
        EXPECT_TRUE(Tem(s.Dialogo(), "C: MAIL FROM:<de@korvane.test> SIZE=22"));
    }
}

TEST(Smtp, PeerAndHostNameAreChecked)
{
    struct Caso {
        std::string certificadoServidor, ca, motivo;
    };
    const auto& t = Certificados();
    for (const Caso& c : {Caso{"", t.caEstranha, "unknown CA"}, Caso{t.servidorOutroNome.certificado, t.ca, "other host name"}}) {
        for (bool implicito : {true, false}) {
            FakeSmtp f(Servidor(implicito, !implicito, c.certificadoServidor));
            net::SmtpSessao s(Cliente(f, implicito, !implicito, c.ca));
            EXPECT_FALSE(s.Entrar().ok) << c.motivo;
            EXPECT_EQ(f.Vezes("AUTH"), 0) << c.motivo;
        }
    }
}

TEST(Smtp, NoPasswordWhenStartTlsIsMissing)
{
    FakeSmtp f(Servidor(false, false));
    net::SmtpSessao s(Cliente(f, false, true));
    auto r = s.Entrar();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(f.Vezes("AUTH"), 0);
    EXPECT_EQ(f.Vezes("EHLO"), 1);
    EXPECT_FALSE(Tem(f.Dialogo(), "C: AUTH"));

    // Without a password there is nothing to protect: the session goes on in the clear.
    FakeSmtp aberto({.tlsImplicito = false, .oferecerStartTls = false, .usuario = "", .senha = "", .certificado = "", .chave = ""});
    auto c = Cliente(aberto, false, true);
    c.usuario = c.senha = "";
    net::SmtpSessao s2(c);
    EXPECT_TRUE(s2.Entrar().ok);

    // The host setting names a server and nothing more of the URL.
    for (const char* host : {"localhost/x", "user@localhost", "", "local host"}) {
        c.host = host;
        net::SmtpSessao s3(c);
        EXPECT_EQ(s3.Entrar().erro, "invalid SMTP host or port") << host;
    }
}

TEST(Smtp, FailedStepIsTold)
{
    struct Caso {
        std::string comando;
        net::SmtpEtapa etapa;
        std::size_t indice;
    };
    for (const Caso& c : {Caso{"MAIL", net::SmtpEtapa::Remetente, 0}, Caso{"RCPT", net::SmtpEtapa::Destinatario, 0},
             Caso{"DATA", net::SmtpEtapa::Dados, 0}, Caso{".", net::SmtpEtapa::Dados, 0}}) {
        FakeSmtp f(Servidor(true, false));
        net::SmtpSessao s(Cliente(f, true, false));
        ASSERT_TRUE(s.Entrar().ok);
        f.Recusar(c.comando, 1);
        auto r = s.Enviar("de@korvane.test", {"a@x.test"}, "x\r\n");
        EXPECT_FALSE(r.ok) << c.comando;
        EXPECT_EQ(r.etapa, c.etapa) << c.comando;
        EXPECT_FALSE(r.dadosAceitos) << c.comando;
        EXPECT_THAT(r.erro, HasSubstr("554")) << c.comando;
        // The next try goes through.
        r = s.Enviar("de@korvane.test", {"a@x.test"}, "x\r\n");
        EXPECT_TRUE(r.ok) << c.comando << ": " << r.erro;
    }
}

} // namespace
