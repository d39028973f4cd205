/*
 * Runs a small blocking HTTP(S) server inside the test process. Constructors end in Escutar, which
 * binds the port and starts the accept thread; Aceitar then gives each connection a thread that
 * runs Servir until the client leaves, an answer closes the connection or the server stops. Servir
 * turns each request into a PedidoHttp, gets the answer from Atender and sends it whole, in pieces
 * or cut short. Two mutexes are in use: mutex_ for the script and the recorded requests, and the
 * one in Impl for connections. Since the threads block on sockets, the destructor wakes them by
 * shutting the sockets down.
 */
#include "tests/fakes/FakeHttp.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/asio/write.hpp>

#include <openssl/bio.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace fakes {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

std::string PedidoHttp::Caminho() const { return Alvo.substr(0, Alvo.find('?')); }

std::string PedidoHttp::Query() const
{
    const auto pos = Alvo.find('?');
    return pos == std::string::npos ? std::string() : Alvo.substr(pos + 1);
}

bool PedidoHttp::TemCabecalho(const std::string& nome) const
{
    return std::any_of(Cabecalhos.begin(), Cabecalhos.end(),
                       [&](const auto& c) { return strcasecmp(c.first.c_str(), nome.c_str()) == 0; });
}

std::string PedidoHttp::Cabecalho(const std::string& nome) const
{
    for (const auto& [n, v] : Cabecalhos)
        if (strcasecmp(n.c_str(), nome.c_str()) == 0) return v;
    return {};
}

RespostaHttp RespostaHttp::Json(std::string corpo, int status)
{
    RespostaHttp r;
    r.Status = status;
    r.Corpo = std::move(corpo);
    return r;
}

RespostaHttp RespostaHttp::Redirecionar(const std::string& destino, int status)
{
    RespostaHttp r;
    r.Status = status;
    // With an empty type Servir sends no Content-Type header.
    r.ContentType.clear();
    r.Cabecalhos.emplace_back("Location", destino);
    return r;
}

struct FakeHttp::Impl {
    asio::io_context io;
    tcp::acceptor acceptor{io};
    // Filled only by the TLS constructor; Aceitar chooses between TLS and plain by whether it
    // holds a value.
    std::optional<asio::ssl::context> ssl;
    std::mutex mutex;
    std::vector<int> abertas; // descriptors of the open connections, to cut them on stop
    std::vector<std::thread> conexoes;

    void Registrar(int fd)
    {
        std::lock_guard lock(mutex);
        abertas.push_back(fd);
    }
    // Must run before the socket closes. The system can reuse a closed descriptor's number, and
    // the destructor would then shut down something unrelated.
    void Esquecer(int fd)
    {
        std::lock_guard lock(mutex);
        abertas.erase(std::remove(abertas.begin(), abertas.end(), fd), abertas.end());
    }
};

namespace {

std::string Sujeito(SSL* ssl)
{
    // get1 returns a reference of our own, so X509_free below is required.
    X509* cert = SSL_get1_peer_certificate(ssl);
    if (!cert) return "";
    BIO* b = BIO_new(BIO_s_mem());
    X509_NAME_print_ex(b, X509_get_subject_name(cert), 0, XN_FLAG_SEP_CPLUS_SPC);
    char* dados = nullptr;
    const long n = BIO_get_mem_data(b, &dados);
    // dados points into the BIO's memory, so the text is copied before BIO_free.
    std::string r = n > 0 ? std::string(dados, static_cast<std::size_t>(n)) : std::string();
    BIO_free(b);
    X509_free(cert);
    return r;
}

// Sleeps `ms` milliseconds in short steps; false when the server stops meanwhile.
bool Esperar(int ms, const std::atomic<bool>& parar)
{
    // The wait is rounded up to steps of 10 ms (25 ms takes three), and a stop is noticed within
    // about one step.
    for (int esperado = 0; esperado < ms && !parar; esperado += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !parar;
}

template <class Stream>
void Servir(Stream& stream, int fd, const std::string& sujeito,
            const std::function<RespostaHttp(const PedidoHttp&)>& atender, const std::atomic<bool>& parar)
{
    // Lives outside the loop because a read may take in bytes of the next request on the same
    // connection; a buffer per request would lose them.
    beast::flat_buffer buffer;
    for (;;) {
        http::request<http::string_body> req;
        beast::error_code ec;
        http::read(stream, buffer, req, ec);
        // Also the normal way out: the client closed the connection, or the destructor shut it
        // down.
        if (ec) return;
        PedidoHttp pedido;
        pedido.Metodo = std::string(req.method_string());
        pedido.Alvo = std::string(req.target());
        for (const auto& campo : req) pedido.Cabecalhos.emplace_back(std::string(campo.name_string()), std::string(campo.value()));
        pedido.Corpo = req.body();
        pedido.Versao = static_cast<int>(req.version());
        pedido.SujeitoCliente = sujeito;

        RespostaHttp resposta = atender(pedido);
        if (!Esperar(resposta.AtrasoMs, parar)) return;
        if (resposta.CortarNoMeio) {
            // Written by hand so that Content-Length can disagree with what is sent: a body of 10
            // bytes announces 10 and sends 5.
            const std::string texto = "HTTP/1.1 " + std::to_string(resposta.Status) + " OK\r\nContent-Type: " +
                resposta.ContentType + "\r\nContent-Length: " + std::to_string(resposta.Corpo.size()) + "\r\n\r\n" +
                resposta.Corpo.substr(0, resposta.Corpo.size() / 2);
            asio::write(stream, asio::buffer(texto), ec);
            ::shutdown(fd, SHUT_RDWR); // no orderly close: the connection just drops
            return;
        }

        http::response<http::string_body> res{static_cast<http::status>(resposta.Status), req.version()};
        if (!resposta.ContentType.empty()) res.set(http::field::content_type, resposta.ContentType);
        for (const auto& [n, v] : resposta.Cabecalhos) res.set(n, v);
        res.body() = resposta.Corpo;
        // An answer in pieces ends by closing, so the client must not be told that the connection
        // stays open.
        res.keep_alive(req.keep_alive() && resposta.Pedacos <= 0);
        // Derives Content-Length from the body, so it has to come after the body is set.
        res.prepare_payload();
        if (resposta.Pedacos > 0) {
            http::response_serializer<http::string_body> sr{res};
            // Sends only the status and headers; the body is written directly to the stream in the
            // loop below.
            http::write_header(stream, sr, ec);
            const std::size_t n = static_cast<std::size_t>(resposta.Pedacos);
            for (std::size_t i = 0; i < n && !ec; ++i) {
                if (!Esperar(resposta.IntervaloPedacosMs, parar)) return;
                // Each piece starts where the one before ended, so rounding loses nothing: 10
                // bytes in 3 pieces are 0-3, 3-6 and 6-10. With more pieces than bytes some are
                // empty.
                const std::size_t de = resposta.Corpo.size() * i / n, ate = resposta.Corpo.size() * (i + 1) / n;
                asio::write(stream, asio::buffer(resposta.Corpo.data() + de, ate - de), ec);
            }
            return;
        }
        http::write(stream, res, ec);
        if (ec || !res.keep_alive()) return;
    }
}

} // namespace

FakeHttp::FakeHttp() : impl_(std::make_unique<Impl>()) { Escutar(); }

FakeHttp::FakeHttp(int porta) : impl_(std::make_unique<Impl>()) { Escutar(porta); }

FakeHttp::FakeHttp(const TlsHttp& tls) : impl_(std::make_unique<Impl>()), tls_(true)
{
    impl_->ssl.emplace(asio::ssl::context::tls_server);
    impl_->ssl->use_certificate_chain_file(tls.CertificadoPem);
    impl_->ssl->use_private_key_file(tls.ChavePem, asio::ssl::context::pem);
    if (!tls.CaClientes.empty()) {
        impl_->ssl->load_verify_file(tls.CaClientes);
        // fail_if_no_peer_cert is what makes the certificate compulsory; verify_peer alone would
        // let a client without one through.
        impl_->ssl->set_verify_mode(asio::ssl::verify_peer | asio::ssl::verify_fail_if_no_peer_cert);
    }
    Escutar();
}

// Loopback only, whatever the port: a fake is never reachable from another machine.
void FakeHttp::Escutar(int porta)
{
    impl_->acceptor.open(tcp::v4());
    // Lets a fixed port be bound again while old connections to it are still in TIME_WAIT.
    impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
    impl_->acceptor.bind(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(porta)));
    impl_->acceptor.listen();
    // Asked of the socket because port 0 lets the system choose.
    porta_ = impl_->acceptor.local_endpoint().port();
    // Started last, as the thread uses the acceptor at once.
    aceitador_ = std::thread([this] { Aceitar(); });
}

FakeHttp::~FakeHttp()
{
    // The order matters: the flag goes up before accept is woken, so that Aceitar returns instead
    // of looping, and once it is joined no connection can be added to the lists below.
    parar_ = true;
    ::shutdown(impl_->acceptor.native_handle(), SHUT_RDWR); // wakes the blocked accept
    aceitador_.join();
    {
        std::lock_guard lock(impl_->mutex);
        for (int fd : impl_->abertas) ::shutdown(fd, SHUT_RDWR);
    }
    // Joined without the lock, because each connection thread takes it in Esquecer before ending
    // and would otherwise never finish.
    for (auto& t : impl_->conexoes) t.join();
}

std::string FakeHttp::Url(const std::string& caminho, const std::string& host) const
{
    return std::string(tls_ ? "https://" : "http://") + host + ":" + std::to_string(porta_) + caminho;
}

void FakeHttp::Responder(const std::string& caminho, RespostaHttp resposta)
{
    std::lock_guard lock(mutex_);
    respostas_[caminho] = std::move(resposta);
}

void FakeHttp::Responder(Roteiro roteiro)
{
    std::lock_guard lock(mutex_);
    roteiro_ = std::move(roteiro);
}

std::vector<PedidoHttp> FakeHttp::Pedidos() const
{
    std::lock_guard lock(mutex_);
    return pedidos_;
}

void FakeHttp::Limpar()
{
    std::lock_guard lock(mutex_);
    // Forgets the requests only; the scripted answers stay in force.
    pedidos_.clear();
}

// The request is recorded before its answer exists, so a client that has its answer can already
// find it in Pedidos. A handler runs with mutex_ held, so it must not call Pedidos, Limpar or
// Responder of the same server: the mutex is not recursive and the call would block forever.
RespostaHttp FakeHttp::Atender(const PedidoHttp& pedido)
{
    std::lock_guard lock(mutex_);
    pedidos_.push_back(pedido);
    // Once a handler is set, the fixed answers per path are no longer looked at.
    if (roteiro_) return roteiro_(pedido);
    auto it = respostas_.find(pedido.Caminho());
    if (it != respostas_.end()) return it->second;
    return RespostaHttp::Json(R"({"error":"not scripted"})", 404);
}

void FakeHttp::Aceitar()
{
    for (;;) {
        beast::error_code ec;
        tcp::socket socket(impl_->io);
        impl_->acceptor.accept(socket, ec);
        // Tested before ec, since the shutdown in the destructor makes accept return with an
        // error.
        if (parar_) return;
        if (ec) continue;
        const int fd = socket.native_handle();
        // Before the lock below, because Registrar takes the same mutex.
        impl_->Registrar(fd);
        std::lock_guard lock(impl_->mutex);
        // The thread owns the socket, and its handle stays in conexoes until the destructor joins
        // it, even after the connection ends.
        impl_->conexoes.emplace_back([this, fd, s = std::move(socket)]() mutable {
            auto atender = [this](const PedidoHttp& p) { return Atender(p); };
            if (impl_->ssl) {
                beast::ssl_stream<tcp::socket> stream(std::move(s), *impl_->ssl);
                beast::error_code hec;
                stream.handshake(asio::ssl::stream_base::server, hec);
                // The subject is read only after a successful handshake, when the client's
                // certificate is known; a failed one is counted and no request is recorded.
                if (!hec)
                    Servir(stream, fd, Sujeito(stream.native_handle()), atender, parar_);
                else
                    ++recusados_;
                impl_->Esquecer(fd);
            } else {
                Servir(s, fd, std::string(), atender, parar_);
                impl_->Esquecer(fd);
            }
        });
    }
}

} // namespace fakes
