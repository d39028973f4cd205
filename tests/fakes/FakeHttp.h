#pragma once
// A local HTTP(S) server that stands in for an outside service: it records every request it receives
// and answers from a script (a fixed answer per path, or a handler), so a test can check what the
// server sent and make the service answer 200 with JSON, 4xx or 5xx, late, with a redirect, over TLS.
// Each connection is served on a thread of its own, so a late answer holds up no other request.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fakes {

using CabecalhosHttp = std::vector<std::pair<std::string, std::string>>;

struct PedidoHttp {
    std::string Metodo;     // "GET", "POST", ...
    std::string Alvo;       // the request target: path and query
    CabecalhosHttp Cabecalhos;
    std::string Corpo;
    int Versao = 11;            // 11 for HTTP/1.1
    std::string SujeitoCliente; // the TLS client certificate's subject on one line, "" without one

    std::string Caminho() const;                                 // the target without its query
    std::string Query() const;                                   // after "?", or empty
    bool TemCabecalho(const std::string& nome) const;            // names compared without case
    std::string Cabecalho(const std::string& nome) const;        // the first of that name, or ""
};

struct RespostaHttp {
    int Status = 200;
    std::string ContentType = "application/json";
    std::string Corpo;
    CabecalhosHttp Cabecalhos;
    int AtrasoMs = 0; // waits this long before answering
    bool CortarNoMeio = false; // announces the whole body, sends half of it and drops the connection
    // With Pedacos > 0: the status and headers go at once (after AtrasoMs), then the body in that
    // many pieces, each IntervaloPedacosMs after the one before; the connection closes after the last.
    int Pedacos = 0;
    int IntervaloPedacosMs = 0;

    static RespostaHttp Json(std::string corpo, int status = 200);
    static RespostaHttp Redirecionar(const std::string& destino, int status = 302);
};

// The server's certificate chain and private key, PEM files.
struct TlsHttp {
    std::string CertificadoPem;
    std::string ChavePem;
    std::string CaClientes = {}; // when set, the handshake requires a client certificate of this CA
};

class FakeHttp {
public:
    using Roteiro = std::function<RespostaHttp(const PedidoHttp&)>;

    FakeHttp();                         // plain HTTP on 127.0.0.1, a free port
    explicit FakeHttp(int porta);       // plain HTTP on 127.0.0.1, that port (0: a free one)
    explicit FakeHttp(const TlsHttp& tls); // HTTPS
    ~FakeHttp();
    FakeHttp(const FakeHttp&) = delete;
    FakeHttp& operator=(const FakeHttp&) = delete;

    int Porta() const { return porta_; }
    // "http://127.0.0.1:<port>" + caminho (https for a TLS server; host names the certificate's).
    std::string Url(const std::string& caminho = "/", const std::string& host = "127.0.0.1") const;

    // The answer to every request whose path is `caminho`; a path without one gets 404.
    void Responder(const std::string& caminho, RespostaHttp resposta);
    // A handler asked first for every request; it answers for every path.
    void Responder(Roteiro roteiro);

    std::vector<PedidoHttp> Pedidos() const;
    void Limpar();
    // TLS handshakes that failed (an untrusted or missing client certificate, a client that refused us).
    int HandshakesRecusados() const { return recusados_; }

private:
    struct Impl;
    void Escutar(int porta = 0);
    void Aceitar();
    RespostaHttp Atender(const PedidoHttp& pedido);

    std::unique_ptr<Impl> impl_;
    int porta_ = 0;
    bool tls_ = false;
    std::atomic<bool> parar_{false};
    std::atomic<int> recusados_{0};
    mutable std::mutex mutex_;
    std::map<std::string, RespostaHttp> respostas_;
    Roteiro roteiro_;
    std::vector<PedidoHttp> pedidos_;
    std::thread aceitador_;
};

} // namespace fakes
