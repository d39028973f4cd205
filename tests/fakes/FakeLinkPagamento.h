#pragma once
// A local stand-in for the payment-link service: POST /zgv/pagamento/link/<sale> opens a link when the
// request carries the expected header, and answers with the link, or as the test tells it: a refusal
// with "mensagem", 401, an empty 500, a text that is no JSON, an answer without "retorno" or with a
// "retorno" lacking a field or null, late by any delay. It records every request (method, path, headers, body).
#include "tests/fakes/FakeHttp.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace fakes {

class FakeLinkPagamento {
public:
    enum class Modo { Sucesso, Mensagem400, NaoAutorizado, Vazio500, NaoJson, SemRetorno, RetornoIncompleto, RetornoNulo };
    // The header the service expects ("name|value" is the server's setting).
    static constexpr const char* kCabecalho = "X-Link-Chave";
    static constexpr const char* kValor = "lk:9c1e-77ab-secreto";
    // The times of a success answer, in UTC.
    static constexpr const char* kCriadoEm = "2026-03-05T17:07:09Z";
    static constexpr const char* kExpiraEm = "2026-03-05T17:37:09.250-00:00";

    FakeLinkPagamento();

    std::string UrlBase() const { return http_.Url(""); }
    void DefinirModo(Modo modo) { modo_ = modo; }
    void DefinirMensagem(const std::string& mensagem);
    // Every answer waits this long first.
    void DefinirAtraso(int ms) { atrasoMs_ = ms; }

    std::vector<PedidoHttp> Pedidos() const { return http_.Pedidos(); }
    void Limpar() { http_.Limpar(); }

private:
    RespostaHttp Atender(const PedidoHttp& p);
    RespostaHttp Responder(const PedidoHttp& p);

    FakeHttp http_;
    std::atomic<Modo> modo_{Modo::Sucesso};
    std::atomic<int> atrasoMs_{0};
    mutable std::mutex mutex_;
    std::string mensagem_ = "a;b";
};

} // namespace fakes
