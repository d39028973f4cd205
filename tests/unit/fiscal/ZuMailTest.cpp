// TZuMail: the MIME message parsed back, the address rules, and sends against the fake SMTP server
// (the steps, their retries and texts, TLS, the background thread).
#include "fiscal/ZuMail.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Exceptions.h"
#include "tests/fakes/FakeSmtp.h"
#include "tests/support/CertificadosTeste.h"
#include "tests/unit/fiscal/FiscalTeste.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <thread>

namespace {

using fakes::FakeSmtp;
using fiscal::TZuMail;
using korvane::test::Certificados;
using korvane::test::LerArquivo;
namespace fs = std::filesystem;

// --- a small MIME reader ------------------------------------------------------------------------

struct No {
    std::map<std::string, std::string> cabecalhos; // names lower-cased
    std::string corpo;
    std::vector<No> filhas;

    std::string Cab(const std::string& nome) const
    {
        auto it = cabecalhos.find(nome);
        return it == cabecalhos.end() ? "" : it->second;
    }
    std::string Tipo() const
    {
        std::string t = Cab("content-type");
        return t.substr(0, t.find(';'));
    }
};

std::string Minusculo(std::string s)
{
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

No Ler(const std::string& texto)
{
    No n;
    std::size_t fim = texto.find("\r\n\r\n");
    std::string cab = texto.substr(0, fim);
    n.corpo = fim == std::string::npos ? "" : texto.substr(fim + 4);
    std::istringstream linhas(cab);
    std::string l;
    while (std::getline(linhas, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        std::size_t p = l.find(':');
        if (p != std::string::npos) n.cabecalhos[Minusculo(l.substr(0, p))] = l.substr(p + 2);
    }
    std::string tipo = n.Cab("content-type");
    std::size_t b = tipo.find("boundary=\"");
    if (tipo.rfind("multipart/", 0) == 0 && b != std::string::npos) {
        std::string fronteira = "--" + tipo.substr(b + 10, tipo.find('"', b + 10) - b - 10);
        std::size_t p = n.corpo.find(fronteira + "\r\n");
        while (p != std::string::npos) {
            std::size_t ini = p + fronteira.size() + 2;
            std::size_t prox = n.corpo.find("\r\n" + fronteira, ini);
            if (prox == std::string::npos) break;
            n.filhas.push_back(Ler(n.corpo.substr(ini, prox - ini)));
            p = n.corpo.compare(prox + 2 + fronteira.size(), 2, "--") == 0 ? std::string::npos : prox + 2;
        }
    }
    return n;
}

std::string DeQP(const std::string& qp)
{
    std::string out;
    for (std::size_t i = 0; i < qp.size(); ++i) {
        if (qp[i] != '=') {
            out += qp[i];
        } else if (qp.compare(i + 1, 2, "\r\n") == 0) {
            i += 2;
        } else {
            out += static_cast<char>(std::stoi(qp.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
    }
    return out;
}

std::string DeBase64(const std::string& b)
{
    std::string s;
    rtl::DecodeBase64(b, s);
    return s;
}

std::string Mime(TZuMail& m)
{
    m.BuildMimeMess();
    std::ostringstream s;
    EXPECT_TRUE(m.SaveToStream(s));
    return s.str();
}

template <class F> std::string Falha(F&& f)
{
    return fiscalteste::Falha<rtl::Exception>(f);
}

class ZuMail : public fiscalteste::ComPasta {
protected:
    void SetUp() override
    {
        ComPasta::SetUp();
        logo = Arquivo("logo.png", std::string("\x89PNG\r\n\x1a\n\0\1\2", 11));
    }

    static FakeSmtp::Opcoes Servidor(bool implicito = false, bool startTls = true)
    {
        FakeSmtp::Opcoes o;
        o.tlsImplicito = implicito;
        o.oferecerStartTls = startTls;
        o.usuario = "loja";
        o.senha = "s3cr3t-smtp";
        return o;
    }

    // A mail to the fake, STARTTLS unless implicit.
    static void Configurar(TZuMail& m, const FakeSmtp& f, bool implicito = false)
    {
        m.Host = "localhost";
        m.Port = std::to_string(f.Porta());
        m.Username = "loja";
        m.Password = "s3cr3t-smtp";
        m.SetSSL = implicito;
        m.SetTLS = !implicito;
        m.ArquivoCA = Certificados().ca;
        m.From = "fiscal@korvane.test";
        m.FromName = "Korvane Fiscal";
        m.Subject = "Redução Z";
        m.AltBody.Add("Segue o arquivo.");
        m.AddAddress("contador@x.test");
    }

    std::string logo;
};

TEST_F(ZuMail, MimeTreeParsedBack)
{
    // Plain text only: "mixed" with one quoted-printable text/plain part, converted from the IDE
    // charset, with a line longer than a quoted-printable line.
    TZuMail m;
    m.IDECharset = "ISO-8859-1";
    m.From = "fiscal@korvane.test";
    m.Subject = "Aviso";
    std::string longa(90, 'x');
    m.AltBody.Add("A\xE7\xE3o = 1");
    m.AltBody.Add(longa + " ");
    No raiz = Ler(Mime(m));
    EXPECT_EQ(raiz.Tipo(), "multipart/mixed");
    ASSERT_EQ(raiz.filhas.size(), 1u);
    const No& texto = raiz.filhas[0];
    EXPECT_EQ(texto.Cab("content-type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(texto.Cab("content-transfer-encoding"), "quoted-printable");
    EXPECT_EQ(texto.Cab("content-description"), "Message text");
    EXPECT_EQ(texto.Cab("content-disposition"), "inline");
    EXPECT_EQ(DeQP(texto.corpo), "Ação = 1\r\n" + longa + " \r\n");
    std::istringstream linhas(texto.corpo);
    for (std::string l; std::getline(linhas, l);) EXPECT_LE(l.size(), 77u) << l;
    EXPECT_EQ(raiz.Cab("from"), "fiscal@korvane.test");
    EXPECT_EQ(raiz.Cab("x-mailer"), "Synapse - ZuMail");
    EXPECT_EQ(raiz.Cab("mime-version"), "1.0");

    // HTML with a plain alternative: "alternative" of the plain part and a "related" part holding the
    // HTML, the image it references (inline, with its content id) and a stream attachment.
    TZuMail h;
    h.IsHTML = true;
    h.From = "fiscal@korvane.test";
    h.FromName = "Korvane Fiscal";
    h.Subject = "Redução Z";
    h.ReadingConfirmation = true;
    h.Priority = fiscal::MP_high;
    h.AddAddress("a@x.test;b@x.test");
    h.AddCC("c@x.test", "Contador");
    h.AddReplyTo("r@x.test", "Resposta");
    h.AddBCC("oculto@x.test");
    h.Body.Add("<html><body><img src=\"CID:LOGO.PNG\"></body></html>");
    h.AltBody.Add("texto");
    h.AddAttachment(logo);
    std::istringstream pdf("%PDF-1.4 fake");
    pdf.seekg(5);
    h.AddAttachment(&pdf, "relatorio.pdf");
    raiz = Ler(Mime(h));
    EXPECT_EQ(raiz.Tipo(), "multipart/alternative");
    ASSERT_EQ(raiz.filhas.size(), 2u);
    EXPECT_EQ(raiz.filhas[0].Tipo(), "text/plain");
    const No& rel = raiz.filhas[1];
    EXPECT_EQ(rel.Tipo(), "multipart/related");
    ASSERT_EQ(rel.filhas.size(), 3u);
    EXPECT_EQ(rel.filhas[0].Tipo(), "text/html");
    EXPECT_EQ(rel.filhas[0].Cab("content-description"), "HTML text");
    EXPECT_EQ(DeQP(rel.filhas[0].corpo), "<html><body><img src=\"CID:LOGO.PNG\"></body></html>\r\n");
    const No& img = rel.filhas[1];
    EXPECT_EQ(img.Tipo(), "image/png");
    EXPECT_EQ(img.Cab("content-id"), "<logo.png>");
    EXPECT_EQ(img.Cab("content-disposition"), "inline; filename=\"logo.png\"");
    EXPECT_EQ(DeBase64(img.corpo), LerArquivo(logo));
    const No& anexo = rel.filhas[2];
    EXPECT_EQ(anexo.Cab("content-disposition"), "attachment; filename=\"relatorio.pdf\"");
    EXPECT_EQ(anexo.Cab("content-description"), "relatorio.pdf");
    EXPECT_EQ(DeBase64(anexo.corpo), "%PDF-1.4 fake"); // the whole stream, from its start
    EXPECT_EQ(raiz.Cab("from"), "\"Korvane Fiscal\" <fiscal@korvane.test>");
    EXPECT_EQ(raiz.Cab("to"), "a@x.test, b@x.test");
    EXPECT_EQ(raiz.Cab("cc"), "\"Contador\" <c@x.test>");
    EXPECT_EQ(raiz.Cab("reply-to"), "\"\"\"Resposta\"\" <r@x.test>\"");
    EXPECT_EQ(raiz.Cab("subject"), "=?UTF-8?Q?Redu=C3=A7=C3=A3o_Z?=");
    EXPECT_EQ(raiz.Cab("disposition-notification-to"), "fiscal@korvane.test");
    EXPECT_EQ(raiz.Cab("x-priority"), "1 (Highest)");
    EXPECT_EQ(raiz.Cab("bcc"), "");

    // The same image not referenced, and a stream without a name: attached files of a "mixed" root.
    TZuMail s;
    s.IsHTML = true;
    s.Body.Add("<p>sem imagem</p>");
    s.AddAttachment(logo);
    std::istringstream dados("abc");
    s.AddAttachment(&dados);
    std::string arquivo = (pasta / "mensagem.eml").string();
    s.SaveToFile(arquivo);
    raiz = Ler(LerArquivo(arquivo));
    EXPECT_EQ(raiz.Tipo(), "multipart/mixed");
    ASSERT_EQ(raiz.filhas.size(), 3u);
    EXPECT_EQ(raiz.filhas[1].Cab("content-disposition"), "attachment; filename=\"logo.png\"");
    EXPECT_EQ(raiz.filhas[1].Cab("content-id"), "");
    EXPECT_THAT(raiz.filhas[2].Cab("content-description"), ::testing::MatchesRegex("file_[0-9]{9}"));
    EXPECT_EQ(s.Body.Count() + s.Attachments().size(), 0u) << "SaveToFile clears the mail";
}

TEST_F(ZuMail, AddressesAndAttachmentErrors)
{
    struct Caso {
        std::string email, nome;
        std::vector<std::string> entradas;
    };
    for (const Caso& c : {Caso{"a@x.test;b@x.test", "", {"a@x.test", "b@x.test"}},
             Caso{"a@x.test, b@x.test|c@x.test", "", {"a@x.test", "b@x.test|c@x.test"}},
             Caso{"a@x.test|b@x.test", " ", {"a@x.test", "b@x.test"}},
             Caso{"a@x.test;b@x.test", "Dois", {"\"Dois\" <a@x.test;b@x.test>"}},
             Caso{"a@x.test", "", {"a@x.test"}}}) {
        TZuMail m;
        m.AddAddress(c.email, c.nome);
        EXPECT_EQ(std::vector<std::string>(m.ToList.begin(), m.ToList.end()), c.entradas) << c.email;
    }

    TZuMail m;
    std::vector<fiscal::TMailStatus> estados;
    m.OnMailProcess = [&](TZuMail*, fiscal::TMailStatus s) { estados.push_back(s); };
    EXPECT_EQ(Falha([&] { m.AddAttachment((pasta / "falta.pdf").string()); }), "Add Attachment: File not Exists.");
    EXPECT_EQ(m.GetLastSmtpError(), "Add Attachment: File not Exists.");
    EXPECT_EQ(estados, std::vector<fiscal::TMailStatus>{fiscal::pmsError});
    EXPECT_EQ(Falha([&] { m.AddAttachment(static_cast<std::istream*>(nullptr), "x"); }), "Add Attachment: Access Violation.");
    // A handler that drops the error: nothing raised, nothing added.
    std::string visto;
    m.OnMailException = [&](TZuMail*, const std::exception& e, bool& ThrowIt) {
        visto = e.what();
        EXPECT_TRUE(ThrowIt);
        ThrowIt = false;
    };
    EXPECT_EQ(Falha([&] { m.AddAttachment((pasta / "falta.pdf").string()); }), "");
    EXPECT_EQ(visto, "Add Attachment: File not Exists.");
    EXPECT_TRUE(m.Attachments().empty());

    TZuMail semServidor;
    semServidor.AltBody.Add("x");
    EXPECT_EQ(Falha([&] { semServidor.Send(false); }), "SMTP Error: Server not informed");
    EXPECT_EQ(Falha([&] { m.Assign(nullptr); }), "Source must be TZuMail");
}

TEST_F(ZuMail, SendsOverTlsAndClears)
{
    for (bool implicito : {false, true}) {
        FakeSmtp f(Servidor(implicito, !implicito));
        TZuMail m;
        Configurar(m, f, implicito);
        m.AddCC("copia@x.test", "Copia");
        m.AddBCC("oculto@x.test");
        std::vector<fiscal::TMailStatus> estados;
        m.OnMailProcess = [&](TZuMail*, fiscal::TMailStatus s) { estados.push_back(s); };
        bool depois = false;
        m.OnAfterMailProcess = [&](TZuMail* a) { depois = a == &m; };
        m.Send();
        using namespace fiscal;
        EXPECT_EQ(estados, (std::vector<TMailStatus>{pmsStartProcess, pmsConfigHeaders, pmsAddingMimeParts, pmsLoginSMTP,
                               pmsStartSends, pmsSendTo, pmsSendCC, pmsSendBCC, pmsSendData, pmsLogoutSMTP, pmsDone}));
        EXPECT_TRUE(depois);
        auto recebidas = f.Mensagens();
        ASSERT_EQ(recebidas.size(), 1u);
        EXPECT_EQ(recebidas[0].de, "fiscal@korvane.test");
        EXPECT_EQ(recebidas[0].para, (std::vector<std::string>{"contador@x.test", "copia@x.test", "oculto@x.test"}));
        std::ostringstream enviada;
        m.SaveToStream(enviada);
        EXPECT_EQ(recebidas[0].dados, enviada.str()); // the last built message stays after the send
        EXPECT_EQ(Ler(recebidas[0].dados).Cab("bcc"), "");
        // Cleared for the next mail; server, sender and flags stay.
        EXPECT_EQ(m.ToList.Count() + m.BCC.Count() + m.AltBody.Count(), 0);
        EXPECT_EQ(m.Subject, "");
        EXPECT_EQ(m.From, "fiscal@korvane.test");
        EXPECT_EQ(m.Host, "localhost");
        auto dialogo = f.Dialogo();
        EXPECT_EQ(std::count(dialogo.begin(), dialogo.end(), "-- tls"), 1);
        EXPECT_THAT(m.DialogoSmtp(), ::testing::Contains("C: QUIT"));
    }
}

TEST_F(ZuMail, AttemptsAndStepMessages)
{
    struct Caso {
        std::string recusado;
        int recusas;
        int tentativas;
        std::string erro; // empty: sent
        int usos;         // uses of the refused command at the server (0: not counted)
        std::size_t mensagens;
    };
    for (const Caso& c : {
             Caso{"AUTH", 1, 1, "SMTP Error: Unable to Login.", 1, 0},
             Caso{"AUTH", 2, 3, "", 3, 1},
             Caso{"AUTH", 3, 3, "SMTP Error: Unable to Login.", 3, 0},
             Caso{"MAIL", 3, 3, "SMTP Error: Unable to send MailFrom.", 3, 0},
             Caso{"MAIL", 1, 2, "", 2, 1},
             Caso{"RCPT", 1, 1, "SMTP Error: Unable to send MailTo.", 1, 0},
             Caso{"DATA", 2, 2, "SMTP Error: Unable to send Mail data.", 2, 0},
             Caso{".", 1, 2, "", 2, 1},
             Caso{".", 2, 2, "SMTP Error: Unable to send Mail data.", 2, 0},
             // Logout fails after the data was accepted: the message is not sent again. (libcurl says
             // QUIT once more as it drops a failed connection, so its uses are not counted here.)
             Caso{"QUIT", 9, 2, "SMTP Error: Unable to Logout.", 0, 1},
         }) {
        std::string nome = c.recusado + " x" + std::to_string(c.recusas) + " of " + std::to_string(c.tentativas);
        FakeSmtp f(Servidor());
        f.Recusar(c.recusado, c.recusas);
        TZuMail m;
        Configurar(m, f);
        m.Attempts = static_cast<std::uint8_t>(c.tentativas);
        bool erroEvento = false;
        m.OnMailProcess = [&](TZuMail*, fiscal::TMailStatus s) { erroEvento = erroEvento || s == fiscal::pmsError; };
        EXPECT_EQ(Falha([&] { m.Send(false); }), c.erro) << nome;
        EXPECT_EQ(m.GetLastSmtpError(), c.erro) << nome;
        EXPECT_EQ(erroEvento, !c.erro.empty()) << nome;
        if (c.usos) {
            EXPECT_EQ(f.Vezes(c.recusado), c.usos) << nome;
        }
        EXPECT_EQ(f.Mensagens().size(), c.mensagens) << nome;
        EXPECT_EQ(m.ToList.Count(), 0) << nome << ": cleared after a failed step too";
    }
}

TEST_F(ZuMail, RecipientStepsByList)
{
    struct Caso {
        std::string recusado, erro;
    };
    for (const Caso& c : {Caso{"contador@x.test", "SMTP Error: Unable to send MailTo."},
             Caso{"copia@x.test", "SMTP Error: Unable to send CC list."},
             Caso{"oculto2@x.test", "SMTP Error: Unable to send BCC list."}}) {
        FakeSmtp f(Servidor());
        f.RecusarDestinatario(c.recusado);
        TZuMail m;
        Configurar(m, f);
        m.Attempts = 2;
        m.AddCC("copia@x.test");
        m.AddBCC("oculto1@x.test;oculto2@x.test");
        EXPECT_EQ(Falha([&] { m.Send(false); }), c.erro) << c.recusado;
        EXPECT_TRUE(f.Mensagens().empty());
    }
}

TEST_F(ZuMail, NoPasswordInTheClearWithoutStartTls)
{
    FakeSmtp f(Servidor(false, false));
    TZuMail m;
    Configurar(m, f);
    m.Attempts = 1;
    EXPECT_EQ(Falha([&] { m.Send(false); }), "SMTP Error: Unable to Login.");
    EXPECT_EQ(f.Vezes("AUTH"), 0);
    EXPECT_EQ(f.Vezes("MAIL"), 0);
    EXPECT_TRUE(f.Mensagens().empty());
    for (const auto& l : f.Dialogo()) EXPECT_EQ(l.find("czNjcjN0"), std::string::npos) << l;
}

TEST_F(ZuMail, BackgroundSendsRunOnTheMailThread)
{
    FakeSmtp f(Servidor());
    TZuMail m;
    Configurar(m, f);
    m.UseThread = true;
    std::promise<std::thread::id> feito;
    m.OnAfterMailProcess = [&](TZuMail* copia) {
        EXPECT_NE(copia, &m);
        feito.set_value(std::this_thread::get_id());
    };
    m.Send();
    EXPECT_EQ(m.ToList.Count(), 1) << "the component itself is left as it was";
    auto fim = feito.get_future();
    ASSERT_EQ(fim.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_NE(fim.get(), std::this_thread::get_id());
    { std::lock_guard esperar(TZuMail::MailLock()); } // the thread has let the copy go
    EXPECT_EQ(f.Mensagens().size(), 1u);

    // A failure in the background is offered with ThrowIt false and never raised.
    f.Recusar("AUTH", 3);
    std::promise<std::string> falha;
    m.OnAfterMailProcess = nullptr;
    m.OnMailException = [&](TZuMail*, const std::exception& e, bool& ThrowIt) {
        EXPECT_FALSE(ThrowIt);
        falha.set_value(e.what());
    };
    m.Send(true);
    auto erro = falha.get_future();
    ASSERT_EQ(erro.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(erro.get(), "SMTP Error: Unable to Login.");
    { std::lock_guard esperar(TZuMail::MailLock()); }
    EXPECT_EQ(f.Mensagens().size(), 1u);
}

} // namespace
