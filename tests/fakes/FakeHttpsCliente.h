#pragma once
// A local HTTPS server that stands in for a fiscal web service: TLS with a server certificate of the
// test CA, and (unless told otherwise) a client certificate of that CA required in the handshake. It
// records every request as it arrived (request line, header lines in order, body) with the subject of
// the client's certificate, and answers from a script per path: a status and body, late, or cut in
// the middle of the body. Each connection is served on a thread of its own.
#include "tests/fakes/FakeHttp.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fakes {

struct PedidoHttps : PedidoHttp {
    int Versao = 0;             // 11 for HTTP/1.1
    std::string SujeitoCliente; // the client certificate's subject on one line, "" without one
};

struct RespostaHttps {
    int Status = 200;
    std::string ContentType = "application/soap+xml; charset=utf-8";
    std::string Corpo;
    int AtrasoMs = 0;          // waits this long before answering
    bool CortarNoMeio = false; // announces the whole body, sends half of it and drops the connection
};

class FakeHttpsCliente {
public:
    struct Opcoes {
        std::string CertificadoPem; // the server's certificate chain
        std::string ChavePem;
        std::string CaClientes;     // the CA that client certificates must chain to
        bool ExigirCertificadoCliente = true;
    };

    explicit FakeHttpsCliente(const Opcoes& opcoes);
    ~FakeHttpsCliente();
    FakeHttpsCliente(const FakeHttpsCliente&) = delete;
    FakeHttpsCliente& operator=(const FakeHttpsCliente&) = delete;

    int Porta() const { return porta_; }
    std::string Url(const std::string& caminho = "/", const std::string& host = "127.0.0.1") const;

    // The answer for a path; a path without one gets 404.
    void Responder(const std::string& caminho, RespostaHttps resposta);
    std::vector<PedidoHttps> Pedidos() const;
    // Handshakes that failed (an untrusted or missing client certificate, a client that refused us).
    int HandshakesRecusados() const { return recusados_; }

private:
    struct Impl;
    void Aceitar();
    RespostaHttps Atender(const PedidoHttps& pedido);

    std::unique_ptr<Impl> impl_;
    int porta_ = 0;
    std::atomic<bool> parar_{false};
    std::atomic<int> recusados_{0};
    mutable std::mutex mutex_;
    std::map<std::string, RespostaHttps> respostas_;
    std::vector<PedidoHttps> pedidos_;
    std::thread aceitador_;
};

} // namespace fakes
