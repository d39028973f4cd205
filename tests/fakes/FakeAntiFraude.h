#pragma once
// A local stand-in for the anti-fraud service: every POST is an analysis, answered with the status and
// recommendation the test chose, or without a status, with 401 "Unauthorized", with a text that is no
// JSON, late by any delay; over plain HTTP or TLS. It records every request (method, path, headers,
// body).
#include "tests/fakes/FakeHttp.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fakes {

class FakeAntiFraude {
public:
    enum class Modo { Status, SemStatus, NaoAutorizado, NaoJson };

    FakeAntiFraude();
    explicit FakeAntiFraude(const TlsHttp& tls);

    std::string Url(const std::string& host = "127.0.0.1") const { return http_->Url("/analise", host); }
    void DefinirModo(Modo modo) { modo_ = modo; }
    // The answer of Modo::Status.
    void DefinirStatus(const std::string& status, const std::string& recomendacao);
    void DefinirAtraso(int ms) { atrasoMs_ = ms; }
    // Only the analyses of this sale wait this long (0: none).
    void DefinirAtrasoVenda(int venda, int ms);

    std::vector<PedidoHttp> Pedidos() const { return http_->Pedidos(); }
    void Limpar() { http_->Limpar(); }
    int HandshakesRecusados() const { return http_->HandshakesRecusados(); }

private:
    RespostaHttp Atender(const PedidoHttp& p);

    std::unique_ptr<FakeHttp> http_;
    std::atomic<Modo> modo_{Modo::Status};
    std::atomic<int> atrasoMs_{0};
    mutable std::mutex mutex_;
    std::string status_ = "aprovado";
    std::string recomendacao_ = "Aprovar a transação";
    int vendaLenta_ = 0;
    int atrasoVendaMs_ = 0;
};

} // namespace fakes
