/*
 * Plays the token, segmentation and event endpoints behind a single handler. Atender applies the
 * silent mode first, then serves the token route without authorization, and demands the bearer
 * token for everything after it. The test picks the mode; Silenciar only sets the length of the
 * silence and does not switch it on.
 */
#include "tests/fakes/FakeRDStation.h"

namespace fakes {

FakeRDStation::FakeRDStation()
{
    http_.Responder([this](const PedidoHttp& p) { return Atender(p); });
}

RespostaHttp FakeRDStation::Atender(const PedidoHttp& p)
{
    // Read once, so one request sees a single mode even if the test changes it meanwhile.
    const Modo modo = modo_;
    if (modo == Modo::Silencio) {
        RespostaHttp r = RespostaHttp::Json("{}");
        r.AtrasoMs = silencioMs_;
        return r;
    }
    if (p.Caminho() == "/auth/token") {
        if (modo == Modo::FalhaToken) return RespostaHttp::Json(R"({"error":"invalid_client"})", 500);
        return RespostaHttp::Json(std::string(R"({"access_token":")") + kToken + R"(","expires_in":86400})");
    }
    const bool autorizado = p.Cabecalho("Authorization") == std::string("Bearer ") + kToken;
    if (!autorizado) return RespostaHttp::Json(R"({"error":"unauthorized"})", 401);
    if (p.Caminho() == "/segmentations" && p.Metodo == "GET") {
        std::string corpo = R"({"segmentations":[)";
        // Ids count from 1 in list order: the default names give 1 for "A" and 2 for "B". Names
        // are pasted in unescaped, so they must be valid inside a JSON string.
        for (std::size_t i = 0; i < nomes_.size(); ++i)
            corpo += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i + 1) + R"(,"name":")" + nomes_[i] + "\"}";
        return RespostaHttp::Json(corpo + "]}");
    }
    if (p.Caminho() == "/events" && p.Metodo == "POST") {
        // Counts authorized event posts since construction, failed ones included, so in
        // FalhaSegundoEvento a retry after the failure is number 3 and succeeds.
        const int n = ++eventos_;
        if (modo == Modo::FalhaSegundoEvento && n == 2) return RespostaHttp::Json(R"({"error":"unavailable"})", 500);
        return RespostaHttp::Json(R"({"event_uuid":"e-)" + std::to_string(n) + "\"}");
    }
    return RespostaHttp::Json(R"({"error":"not found"})", 404);
}

} // namespace fakes
