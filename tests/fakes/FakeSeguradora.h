#pragma once
// A local stand-in for the outside travel insurer's API: POST api/setPassengers below the base path
// /seguradora/. It records every request (headers and body) and answers as scripted: success with
// the policy in "data", a validation refusal with "erros" (top level or inside "data"), a plain-text
// error, a success without policy ("data" empty), or silence; every answer may be held back a while,
// so that calls of several sessions meet at the insurer.
#include "tests/fakes/FakeHttp.h"

#include <atomic>
#include <string>
#include <vector>

namespace fakes {

class FakeSeguradora {
public:
    enum class Modo { Sucesso, Recusa, RecusaEmData, TextoPlano, DataVazio, Silencio };

    FakeSeguradora();

    // The base address, ending in "/".
    std::string UrlBase() const { return http_.Url("/seguradora/"); }

    void DefinirModo(Modo modo) { modo_ = modo; }
    // The "erros" object of a refusal (JSON text).
    void Erros(const std::string& json) { erros_ = json; }
    // The first element of "data" on success (JSON text).
    void Apolice(const std::string& json) { apolice_ = json; }
    void Silenciar(int ms) { silencioMs_ = ms; }
    // Every answer waits at least this long.
    void Atrasar(int ms) { atrasoMs_ = ms; }

    std::vector<PedidoHttp> Pedidos() const { return http_.Pedidos(); }

private:
    RespostaHttp Atender(const PedidoHttp& p);

    FakeHttp http_;
    Modo modo_ = Modo::Sucesso;
    std::string erros_ = R"({"passengers.0.cpf":["CPF inválido"]})";
    std::string apolice_ =
        R"({"operation":"op-88","ticket":"BIL-8800123","pdf":"https://seguradora.test/apolice/8800123.pdf","billed":true})";
    int silencioMs_ = 2000;
    std::atomic<int> atrasoMs_{0};
};

} // namespace fakes
