#pragma once
// A small SMTP server on 127.0.0.1 for the mail tests (Boost.Asio): plain with or without STARTTLS
// offered, or TLS from the first byte, with AUTH PLAIN and LOGIN. It can refuse any command a given
// number of times, and it records the dialogue and every message it accepts.
#include <memory>
#include <string>
#include <vector>

namespace fakes {

class FakeSmtp {
public:
    struct Opcoes {
        bool tlsImplicito = false;
        bool oferecerStartTls = true;
        // With a user, AUTH is offered and required before MAIL FROM.
        std::string usuario;
        std::string senha;
        // Server certificate and key (PEM files); empty: the test material's localhost certificate.
        std::string certificado;
        std::string chave;
    };
    struct Mensagem {
        std::string de;
        std::vector<std::string> para;
        std::string dados; // as received, dots unstuffed, without the final "."
    };

    explicit FakeSmtp(Opcoes opcoes);
    ~FakeSmtp();
    FakeSmtp(const FakeSmtp&) = delete;
    FakeSmtp& operator=(const FakeSmtp&) = delete;

    int Porta() const;

    // The next `vezes` uses of the command are answered with a refusal. Commands by their verb
    // ("EHLO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA", "QUIT", "NOOP"), and "." for the end of
    // the message data.
    void Recusar(const std::string& comando, int vezes);
    // RCPT TO of this address is always refused (an unknown mailbox).
    void RecusarDestinatario(const std::string& endereco);

    // "C: ..." and "S: ..." lines of every connection, in order, with "-- connect" and "-- tls" marks;
    // the message data itself is not in it.
    std::vector<std::string> Dialogo() const;
    std::vector<Mensagem> Mensagens() const;
    // How many times a client line began with this verb.
    int Vezes(const std::string& comando) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace fakes
