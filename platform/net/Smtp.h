#pragma once
// An SMTP session over libcurl, cut into the steps a mail sender reports and retries: login
// (connect, TLS, authentication), the mail transaction (sender, each recipient, data) and logout.
//
// TLS is implicit (smtps) or STARTTLS, and always checks the peer and its host name, against the
// system store or a CA file. With STARTTLS asked for and a password set, a server that does not offer
// STARTTLS is refused before anything is authenticated: a password never travels in the clear on
// that road. The protocol dialogue is kept with the authentication lines masked.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace net {

struct SmtpConfiguracao {
    std::string host;
    std::string porta; // empty: 25, or 465 with tlsImplicito
    std::string usuario;
    std::string senha;
    bool tlsImplicito = false;
    bool startTls = false;
    std::string arquivoCA; // CA file that the peer is checked against; empty: the system store
    long timeoutSegundos = 60;
};

enum class SmtpEtapa { Login, Remetente, Destinatario, Dados, Logout };

// Told before each step of the transaction goes out (the index of the recipient for Destinatario).
using SmtpAntesDaEtapa = std::function<void(SmtpEtapa, std::size_t indice)>;

struct SmtpResultado {
    bool ok = false;
    SmtpEtapa etapa = SmtpEtapa::Login; // the failed step
    std::size_t indice = 0;             // the failed recipient
    bool dadosAceitos = false;          // the server took the message: it must not be sent again
    std::string erro;                   // libcurl's reason and the server's last reply
};

class SmtpSessao {
public:
    explicit SmtpSessao(SmtpConfiguracao configuracao);
    ~SmtpSessao(); // the password copy is wiped
    SmtpSessao(const SmtpSessao&) = delete;
    SmtpSessao& operator=(const SmtpSessao&) = delete;

    SmtpResultado Entrar();
    // de and para: bare addresses. The message text has CR LF line breaks.
    SmtpResultado Enviar(const std::string& de, const std::vector<std::string>& para, const std::string& mensagem,
        const SmtpAntesDaEtapa& antesDaEtapa = {});
    SmtpResultado Sair();

    // "C: ..." and "S: ..." lines, in order; what follows AUTH is shown as "***".
    const std::vector<std::string>& Dialogo() const;

    struct Estado;

private:
    std::unique_ptr<Estado> e_;
};

} // namespace net
