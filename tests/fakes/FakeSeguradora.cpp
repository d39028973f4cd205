/*
 * Answers the passenger route with the outcome the test has chosen. The handler set in the
 * constructor calls Atender for the answer and then applies the general delay, which also reaches
 * the 404 of a wrong route.
 */
#include "tests/fakes/FakeSeguradora.h"

#include <algorithm>

namespace fakes {

FakeSeguradora::FakeSeguradora()
{
    http_.Responder([this](const PedidoHttp& p) {
        RespostaHttp r = Atender(p);
        // The longer delay wins instead of the sum: a silence of 2000 with a general delay of 300
        // waits 2000, other answers wait 300.
        r.AtrasoMs = std::max(r.AtrasoMs, atrasoMs_.load());
        return r;
    });
}

RespostaHttp FakeSeguradora::Atender(const PedidoHttp& p)
{
    if (p.Metodo != "POST" || p.Caminho() != "/seguradora/api/setPassengers")
        return RespostaHttp::Json(R"({"message":"rota desconhecida"})", 404);
    switch (modo_) {
    // The policy text is pasted in unchecked, as are the errors below, so both setters must be
    // given valid JSON.
    case Modo::Sucesso: return RespostaHttp::Json(R"({"success":true,"data":[)" + apolice_ + "]}");
    case Modo::Recusa: return RespostaHttp::Json(R"({"success":false,"erros":)" + erros_ + "}", 422);
    case Modo::RecusaEmData: return RespostaHttp::Json(R"({"success":false,"data":{"erros":)" + erros_ + "}}", 422);
    case Modo::TextoPlano: {
        RespostaHttp r;
        r.Status = 500;
        r.ContentType = "text/plain";
        r.Corpo = "Internal Server Error";
        return r;
    }
    case Modo::DataVazio: return RespostaHttp::Json(R"({"success":true,"data":[]})");
    case Modo::Silencio: {
        RespostaHttp r = RespostaHttp::Json("{}");
        r.AtrasoMs = silencioMs_;
        return r;
    }
    }
    // Reached only if the mode holds none of the listed values.
    return RespostaHttp::Json("{}", 500);
}

} // namespace fakes
