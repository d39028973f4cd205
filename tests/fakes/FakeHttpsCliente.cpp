/*
 * Serves scripted HTTPS answers on a loopback port, with one accepting thread and one thread per
 * connection, using blocking calls. The constructor opens the port and starts Aceitar, which hands
 * each accepted socket to a thread of its own; that thread does the handshake, then reads requests
 * in a loop and gets the answer for each from Atender. The shared state has two locks: mutex_
 * covers the recorded requests and scripted answers, the one in Impl covers the open descriptors
 * and the connection threads. The destructor relies on the descriptor list to wake threads blocked
 * on a client.
 */
#include "tests/fakes/FakeHttpsCliente.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <openssl/bio.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <sys/socket.h>

#include <algorithm>
#include <chrono>

namespace fakes {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

struct FakeHttpsCliente::Impl {
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::ssl::context ssl{asio::ssl::context::tls_server};
    std::mutex mutex;
    // Descriptors of live connections, kept so that the destructor can shut them down from outside
    // their threads.
    std::vector<int> abertas;
    std::vector<std::thread> conexoes;

    void Registrar(int fd) {
        std::lock_guard lock(mutex);
        abertas.push_back(fd);
    }
    void Esquecer(int fd) {
        std::lock_guard lock(mutex);
        abertas.erase(std::remove(abertas.begin(), abertas.end(), fd), abertas.end());
    }
};

namespace {

std::string Sujeito(SSL* ssl) {
    // The get1 call hands over a reference, hence the X509_free below; the result is null when the
    // client presented no certificate.
    X509* cert = SSL_get1_peer_certificate(ssl);
    if (!cert) return "";
    BIO* b = BIO_new(BIO_s_mem());
    // The separator flag joins the parts in certificate order with a comma and a space, as in
    // "C=BR, CN=teste".
    X509_NAME_print_ex(b, X509_get_subject_name(cert), 0, XN_FLAG_SEP_CPLUS_SPC);
    char* dados = nullptr;
    // The pointer leads into the BIO's own memory, so the text is copied before BIO_free.
    const long n = BIO_get_mem_data(b, &dados);
    std::string r = n > 0 ? std::string(dados, static_cast<std::size_t>(n)) : std::string();
    BIO_free(b);
    X509_free(cert);
    return r;
}

} // namespace

FakeHttpsCliente::FakeHttpsCliente(const Opcoes& opcoes) : impl_(std::make_unique<Impl>()) {
    impl_->ssl.use_certificate_chain_file(opcoes.CertificadoPem);
    impl_->ssl.use_private_key_file(opcoes.ChavePem, asio::ssl::context::pem);
    if (opcoes.ExigirCertificadoCliente) {
        impl_->ssl.load_verify_file(opcoes.CaClientes);
        // The second flag makes the handshake fail when no certificate comes; verify_peer alone
        // would let such a client in.
        impl_->ssl.set_verify_mode(asio::ssl::verify_peer | asio::ssl::verify_fail_if_no_peer_cert);
    }
    impl_->acceptor.open(tcp::v4());
    impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
    // Port 0 lets the system pick a free port, so servers running side by side don't collide; the
    // real number is read back after the bind.
    impl_->acceptor.bind(tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    impl_->acceptor.listen();
    porta_ = impl_->acceptor.local_endpoint().port();
    // Started last, because Aceitar uses the listening acceptor and the TLS context at once.
    aceitador_ = std::thread([this] { Aceitar(); });
}

FakeHttpsCliente::~FakeHttpsCliente() {
    // Set before the shutdown, so that the accept call it wakes finds the flag and the loop ends
    // instead of retrying.
    parar_ = true;
    ::shutdown(impl_->acceptor.native_handle(), SHUT_RDWR);
    // Joined before the descriptors are walked: from here on no connection can be added, so the
    // list is complete and conexoes can be read without the lock.
    aceitador_.join();
    {
        // The lock ends with this block, since a finishing connection thread needs it in Esquecer
        // and the joins below would otherwise wait forever.
        std::lock_guard lock(impl_->mutex);
        for (int fd : impl_->abertas) ::shutdown(fd, SHUT_RDWR);
    }
    for (auto& t : impl_->conexoes) t.join();
}

std::string FakeHttpsCliente::Url(const std::string& caminho, const std::string& host) const {
    return "https://" + host + ":" + std::to_string(porta_) + caminho;
}

void FakeHttpsCliente::Responder(const std::string& caminho, RespostaHttps resposta) {
    std::lock_guard lock(mutex_);
    respostas_[caminho] = std::move(resposta);
}

std::vector<PedidoHttps> FakeHttpsCliente::Pedidos() const {
    std::lock_guard lock(mutex_);
    return pedidos_;
}

RespostaHttps FakeHttpsCliente::Atender(const PedidoHttps& pedido) {
    std::lock_guard lock(mutex_);
    // Recorded before the lookup, so requests to unscripted paths show up in Pedidos too.
    pedidos_.push_back(pedido);
    auto it = respostas_.find(pedido.Caminho());
    if (it != respostas_.end()) return it->second;
    RespostaHttps r;
    r.Status = 404;
    r.Corpo = "not scripted";
    return r;
}

void FakeHttpsCliente::Aceitar() {
    for (;;) {
        beast::error_code ec;
        tcp::socket socket(impl_->io);
        impl_->acceptor.accept(socket, ec);
        if (parar_) return;
        if (ec) continue;
        const int fd = socket.native_handle();
        // Called before the lock below is taken: Registrar locks the same mutex, which is not
        // recursive.
        impl_->Registrar(fd);
        std::lock_guard lock(impl_->mutex);
        impl_->conexoes.emplace_back([this, fd, s = std::move(socket)]() mutable {
            beast::ssl_stream<tcp::socket> stream(std::move(s), impl_->ssl);
            beast::error_code hec;
            stream.handshake(asio::ssl::stream_base::server, hec);
            if (hec) {
                // Counts every failed handshake, including a client that disconnects before
                // finishing it.
                ++recusados_;
                // Forgotten while the stream still holds the descriptor open, so the destructor
                // can't shut down a reused number.
                impl_->Esquecer(fd);
                return;
            }
            const std::string sujeito = Sujeito(stream.native_handle());
            // Lives across requests, because a read may take in bytes of the next one.
            beast::flat_buffer buffer;
            for (;;) {
                http::request<http::string_body> req;
                beast::error_code rec;
                http::read(stream, buffer, req, rec);
                if (rec) break;
                PedidoHttps pedido;
                pedido.Metodo = std::string(req.method_string());
                pedido.Alvo = std::string(req.target());
                pedido.Versao = static_cast<int>(req.version());
                for (const auto& campo : req)
                    pedido.Cabecalhos.emplace_back(std::string(campo.name_string()), std::string(campo.value()));
                pedido.Corpo = req.body();
                pedido.SujeitoCliente = sujeito;
                const RespostaHttps resposta = Atender(pedido);
                // Sleeps in steps of 10 ms so that parar_ can cut a long delay short; a delay of
                // 25 gives three steps, 30 ms.
                for (int esperado = 0; esperado < resposta.AtrasoMs && !parar_; esperado += 10)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (parar_) break;
                if (resposta.CortarNoMeio) {
                    const std::string parte = resposta.Corpo.substr(0, resposta.Corpo.size() / 2);
                    // Written by hand so that Content-Length states the full size while half the
                    // body follows: for 9 bytes it announces 9 and sends 4.
                    const std::string texto = "HTTP/1.1 " + std::to_string(resposta.Status) +
                        " OK\r\nContent-Type: " + resposta.ContentType + "\r\nContent-Length: " +
                        std::to_string(resposta.Corpo.size()) + "\r\n\r\n" + parte;
                    asio::write(stream, asio::buffer(texto), rec);
                    ::shutdown(fd, SHUT_RDWR); // no TLS close: the connection just drops
                    break;
                }
                http::response<http::string_body> res{static_cast<http::status>(resposta.Status), req.version()};
                res.set(http::field::content_type, resposta.ContentType);
                res.body() = resposta.Corpo;
                res.keep_alive(req.keep_alive());
                // Derives Content-Length from the body, so it must come after the body is set.
                res.prepare_payload();
                http::write(stream, res, rec);
                if (rec || !res.keep_alive()) break;
            }
            impl_->Esquecer(fd);
        });
    }
}

} // namespace fakes
