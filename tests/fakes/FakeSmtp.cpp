/*
 * Runs a scripted SMTP server on a loopback port, with optional TLS and authentication. One thread
 * runs the io_context; Aceitar starts a Sessao coroutine for each client, so several sessions take
 * turns on that thread. Each session reads a line, asks Recusa whether the test wants it refused,
 * and otherwise handles the command. The mutex guards what the test thread shares with the
 * sessions: refusals, counters, dialogue and stored messages. It must not be held across a
 * co_await, because another session on the same thread could then block on it for good.
 */
#include "tests/fakes/FakeSmtp.h"

#include "platform/rtl/Base64.h"
#include "tests/support/CertificadosTeste.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace fakes {

namespace asio = boost::asio;
using asio::awaitable;
using asio::use_awaitable;
using asio::ip::tcp;

struct FakeSmtp::Impl {
    Opcoes opcoes;
    asio::io_context io;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    tcp::acceptor aceitador{io};
    int porta = 0;
    std::thread thread;

    mutable std::mutex mutex;
    // Refusals left per command; the keys are upper-case verbs, or "." for the end of a message
    // body.
    std::map<std::string, int> recusas;
    // Uses seen per command, whether refused or not.
    std::map<std::string, int> vezes;
    std::vector<std::string> destinatariosRecusados;
    std::vector<std::string> dialogo;
    std::vector<Mensagem> mensagens;

    void Anotar(const std::string& linha)
    {
        std::lock_guard lock(mutex);
        dialogo.push_back(linha);
    }

    // True when this use of the command is to be refused; counts the use.
    bool Recusa(const std::string& comando)
    {
        std::lock_guard lock(mutex);
        ++vezes[comando];
        auto it = recusas.find(comando);
        // With a count of 2 the next two uses are refused and the third passes. A negative count
        // moves away from zero and so keeps refusing.
        if (it == recusas.end() || it->second == 0) return false;
        --it->second;
        return true;
    }

    struct Conexao {
        tcp::socket socket;
        // Once filled it owns the connection and the plain socket is moved from; reads, writes and
        // the final close choose by it.
        std::optional<asio::ssl::stream<tcp::socket>> ssl;
        std::string buffer;
    };

    // Returns the next line without its CRLF. A read may bring in more than one line, so the rest
    // stays in the buffer: from "NOOP" and "QUIT" arriving together, n is 6, "NOOP" is returned
    // and "QUIT" waits for the next call. A closed connection throws, which ends the session.
    awaitable<std::string> Linha(Conexao& c)
    {
        std::size_t n = c.ssl ? co_await asio::async_read_until(*c.ssl, asio::dynamic_buffer(c.buffer), "\r\n", use_awaitable)
                              : co_await asio::async_read_until(c.socket, asio::dynamic_buffer(c.buffer), "\r\n", use_awaitable);
        std::string linha = c.buffer.substr(0, n - 2);
        c.buffer.erase(0, n);
        co_return linha;
    }

    // Logs the reply line by line, then sends it in one write. The text must end in CRLF, since
    // the loop steps from one to the next. Logging comes first, so a client that has the reply can
    // already find it in Dialogo.
    awaitable<void> Responder(Conexao& c, const std::string& texto)
    {
        std::size_t p = 0;
        while (p < texto.size()) {
            std::size_t f = texto.find("\r\n", p);
            Anotar("S: " + texto.substr(p, f - p));
            p = f + 2;
        }
        if (c.ssl)
            co_await asio::async_write(*c.ssl, asio::buffer(texto), use_awaitable);
        else
            co_await asio::async_write(c.socket, asio::buffer(texto), use_awaitable);
    }

    bool Credenciais(const std::string& usuario, const std::string& senha) const
    {
        return usuario == opcoes.usuario && senha == opcoes.senha;
    }

    static std::string Decodificar(const std::string& b64)
    {
        std::string s;
        rtl::DecodeBase64(b64, s);
        return s;
    }

    static std::string Endereco(const std::string& linha)
    {
        std::size_t a = linha.find('<'), b = linha.find('>');
        return a == std::string::npos || b == std::string::npos ? "" : linha.substr(a + 1, b - a - 1);
    }

    awaitable<void> Sessao(tcp::socket socket)
    {
        Conexao c{std::move(socket), std::nullopt, {}};
        try {
            Anotar("-- connect");
            // With implicit TLS the handshake comes before the greeting. If it fails, the dialogue
            // shows the connect but no "-- tls".
            if (opcoes.tlsImplicito) {
                c.ssl.emplace(std::move(c.socket), tls);
                co_await c.ssl->async_handshake(asio::ssl::stream_base::server, use_awaitable);
                Anotar("-- tls");
            }
            co_await Responder(c, "220 fake ESMTP\r\n");
            bool autenticado = false;
            Mensagem atual;
            for (;;) {
                std::string linha = co_await Linha(c);
                Anotar("C: " + linha);
                std::string verbo = linha.substr(0, linha.find(' '));
                // Commands match in any letter case, and the refusal and count keys are therefore
                // upper case.
                for (auto& ch : verbo) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                // Checked before any handling, so a refused command changes no session state: a
                // refused DATA reads no body and a refused QUIT leaves the connection open.
                if (Recusa(verbo)) {
                    co_await Responder(c, verbo == "AUTH" ? "535 5.7.8 Authentication refused\r\n" : "554 5.0.0 Refused\r\n");
                    continue;
                }
                if (verbo == "EHLO") {
                    std::string r = "250-fake.local\r\n250-SIZE 10485760\r\n";
                    // Offered only while the connection is still plain, so a second EHLO after the
                    // upgrade no longer lists it.
                    if (opcoes.oferecerStartTls && !c.ssl) r += "250-STARTTLS\r\n";
                    if (!opcoes.usuario.empty()) r += "250-AUTH PLAIN LOGIN\r\n";
                    // The space after 250, in place of the hyphen, marks the last line of the
                    // reply.
                    co_await Responder(c, r + "250 8BITMIME\r\n");
                } else if (verbo == "HELO" || verbo == "NOOP") {
                    co_await Responder(c, "250 OK\r\n");
                } else if (verbo == "STARTTLS" && opcoes.oferecerStartTls && !c.ssl) {
                    // Must go out in the clear before the socket moves into the TLS stream, as the
                    // client starts its handshake on this reply.
                    co_await Responder(c, "220 Go ahead\r\n");
                    c.ssl.emplace(std::move(c.socket), tls);
                    co_await c.ssl->async_handshake(asio::ssl::stream_base::server, use_awaitable);
                    Anotar("-- tls");
                    // A login made before the upgrade doesn't carry over.
                    autenticado = false;
                } else if (verbo == "AUTH" && !opcoes.usuario.empty()) {
                    std::string resto = linha.size() > 5 ? linha.substr(5) : "";
                    std::string mecanismo = resto.substr(0, resto.find(' '));
                    std::string inicial = resto.find(' ') == std::string::npos ? "" : resto.substr(resto.find(' ') + 1);
                    bool ok = false;
                    if (mecanismo == "PLAIN") {
                        // The client may send its credentials with the command or wait for the
                        // empty 334 prompt.
                        if (inicial.empty()) {
                            co_await Responder(c, "334 \r\n");
                            inicial = co_await Linha(c);
                            Anotar("C: " + inicial);
                        }
                        std::string d = Decodificar(inicial);
                        // The decoded text is an identity, the user and the password, parted by
                        // zero bytes. With an empty identity, user "ana" and password "x1", a is 0
                        // and b is 4, which cuts out "ana" and "x1". With fewer than two zero
                        // bytes the login fails.
                        std::size_t a = d.find('\0'), b = a == std::string::npos ? a : d.find('\0', a + 1);
                        ok = b != std::string::npos && Credenciais(d.substr(a + 1, b - a - 1), d.substr(b + 1));
                    } else if (mecanismo == "LOGIN") {
                        std::string usuario = Decodificar(inicial);
                        // A user name sent with the command skips the first prompt; the password
                        // is prompted for either way.
                        if (inicial.empty()) {
                            co_await Responder(c, "334 VXNlcm5hbWU6\r\n");
                            std::string l = co_await Linha(c);
                            Anotar("C: " + l);
                            usuario = Decodificar(l);
                        }
                        co_await Responder(c, "334 UGFzc3dvcmQ6\r\n");
                        std::string l = co_await Linha(c);
                        Anotar("C: " + l);
                        ok = Credenciais(usuario, Decodificar(l));
                    }
                    // A failed attempt also cancels an earlier successful login.
                    autenticado = ok;
                    co_await Responder(c, ok ? "235 2.7.0 Authentication successful\r\n" : "535 5.7.8 Bad credentials\r\n");
                } else if (verbo == "MAIL") {
                    if (!opcoes.usuario.empty() && !autenticado) {
                        co_await Responder(c, "530 5.7.0 Authentication required\r\n");
                        continue;
                    }
                    // Starts afresh, dropping recipients and text of the message before.
                    atual = Mensagem{Endereco(linha), {}, {}};
                    co_await Responder(c, "250 OK\r\n");
                } else if (verbo == "RCPT") {
                    bool recusado;
                    {
                        // The lock covers just the lookup and is released before the reply is
                        // awaited.
                        std::lock_guard lock(mutex);
                        recusado = std::find(destinatariosRecusados.begin(), destinatariosRecusados.end(),
                                       Endereco(linha)) != destinatariosRecusados.end();
                    }
                    if (recusado) {
                        co_await Responder(c, "550 5.1.1 No such user\r\n");
                        // Only this recipient is left out; those already accepted stay.
                        continue;
                    }
                    atual.para.push_back(Endereco(linha));
                    co_await Responder(c, "250 OK\r\n");
                } else if (verbo == "DATA") {
                    co_await Responder(c, "354 End data with <CR><LF>.<CR><LF>\r\n");
                    for (;;) {
                        std::string l = co_await Linha(c);
                        if (l == ".") break;
                        // Undoes the dot stuffing: a line sent as "..a" is stored as ".a", and a
                        // lone "." has already ended the loop. The CRLF that Linha removed is put
                        // back. Body lines don't go into the dialogue.
                        atual.dados += (l.rfind("..", 0) == 0 ? l.substr(1) : l) + "\r\n";
                    }
                    Anotar("C: .");
                    // Asked after the whole body has been read, so a test can refuse a message at
                    // its last step; nothing is stored then.
                    if (Recusa(".")) {
                        co_await Responder(c, "554 5.6.0 Message refused\r\n");
                        continue;
                    }
                    {
                        std::lock_guard lock(mutex);
                        // Stored before the reply, so a client that has seen the 250 finds the
                        // message in Mensagens.
                        mensagens.push_back(atual);
                    }
                    co_await Responder(c, "250 OK queued\r\n");
                } else if (verbo == "RSET") {
                    atual = {};
                    co_await Responder(c, "250 OK\r\n");
                } else if (verbo == "QUIT") {
                    co_await Responder(c, "221 Bye\r\n");
                    break;
                } else {
                    co_await Responder(c, "502 5.5.2 Command not recognized\r\n");
                }
            }
        } catch (const std::exception&) {
            // The client went away (or failed its TLS check): the connection just ends.
        }
        // Errors go into ec because the client may already be gone.
        boost::system::error_code ec;
        if (c.ssl) c.ssl->lowest_layer().close(ec);
        else c.socket.close(ec);
    }

    awaitable<void> Aceitar()
    {
        for (;;) {
            tcp::socket s = co_await aceitador.async_accept(use_awaitable);
            // Detached, so the next client is accepted while this session runs; the dialogue lines
            // of parallel sessions can interleave.
            asio::co_spawn(io, Sessao(std::move(s)), asio::detached);
        }
    }
};

FakeSmtp::FakeSmtp(Opcoes opcoes) : impl_(std::make_unique<Impl>())
{
    Impl& i = *impl_;
    i.opcoes = std::move(opcoes);
    const auto& certificados = korvane::test::Certificados();
    // Certificate and key fall back to the test server's pair independently, so a test that sets
    // one normally has to set the other.
    i.tls.use_certificate_chain_file(i.opcoes.certificado.empty() ? certificados.servidor.certificado : i.opcoes.certificado);
    i.tls.use_private_key_file(i.opcoes.chave.empty() ? certificados.servidor.chave : i.opcoes.chave, asio::ssl::context::pem);
    tcp::endpoint local(asio::ip::address_v4::loopback(), 0);
    i.aceitador.open(local.protocol());
    i.aceitador.set_option(tcp::acceptor::reuse_address(true));
    i.aceitador.bind(local);
    i.aceitador.listen();
    // Options, TLS context and port are set before the thread starts and don't change later, so
    // they are read without the lock.
    i.porta = i.aceitador.local_endpoint().port();
    // Queued before run() is called, which would return at once with no work pending.
    asio::co_spawn(i.io, i.Aceitar(), asio::detached);
    i.thread = std::thread([&i] { i.io.run(); });
}

FakeSmtp::~FakeSmtp()
{
    // Makes run() return without waiting for open sessions; the join must finish before impl_,
    // which the thread uses, is destroyed.
    impl_->io.stop();
    impl_->thread.join();
}

int FakeSmtp::Porta() const
{
    return impl_->porta;
}

void FakeSmtp::Recusar(const std::string& comando, int vezes)
{
    std::lock_guard lock(impl_->mutex);
    // Replaces what was left of an earlier count; 0 lifts the refusal.
    impl_->recusas[comando] = vezes;
}

void FakeSmtp::RecusarDestinatario(const std::string& endereco)
{
    std::lock_guard lock(impl_->mutex);
    // Compared exactly, letter case included, with the address between the brackets of RCPT.
    impl_->destinatariosRecusados.push_back(endereco);
}

std::vector<std::string> FakeSmtp::Dialogo() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->dialogo;
}

std::vector<FakeSmtp::Mensagem> FakeSmtp::Mensagens() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->mensagens;
}

int FakeSmtp::Vezes(const std::string& comando) const
{
    std::lock_guard lock(impl_->mutex);
    // Uses find because operator[] would insert an entry and is not allowed on a const map.
    auto it = impl_->vezes.find(comando);
    return it == impl_->vezes.end() ? 0 : it->second;
}

} // namespace fakes
