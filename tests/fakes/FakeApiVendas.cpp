/*
 * Answers by path first and by mode second. The insurance and payment-status paths return their
 * own stored replies whatever the mode is, the CPF and loyalty paths share the one mode, and other
 * paths get a 404. Both constructors go through Iniciar, which sets the default CPF body and
 * registers the handler.
 */
#include "tests/fakes/FakeApiVendas.h"

namespace fakes {

FakeApiVendas::FakeApiVendas() { Iniciar(); }

FakeApiVendas::FakeApiVendas(const TlsHttp& tls) : http_(tls) { Iniciar(); }

void FakeApiVendas::Iniciar()
{
    corpoCpf_ = R"({"person_id":"321","name":"JOANA PEREIRA","ni":"52998224725","birthDate":"1980-05-17",)"
                R"("consultationDate":"2026-12-01T10:00:00","situation":{"code":"0","description":"Regular"}})";
    // The handler keeps this pointer, so the object must stay at its address while it serves.
    http_.Responder([this](const PedidoHttp& p) { return Atender(p); });
}

RespostaHttp FakeApiVendas::StatusPagamento(const std::vector<std::string>& statuses)
{
    std::string corpo = R"({"payment_id":0,"statuses":[)";
    // Ids count from 1 and a comma precedes all but the first element; an empty list gives
    // "statuses":[]. The names go in unescaped, so they must be valid inside a JSON string.
    for (std::size_t i = 0; i < statuses.size(); ++i)
        corpo += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i + 1) +
                 R"(,"created_at":"2026-12-30T10:00:00","status":")" + statuses[i] + R"(","gateway":"pix"})";
    return RespostaHttp::Json(corpo + "]}");
}

std::string FakeApiVendas::UrlBase(bool barraFinal, const std::string& host) const
{
    return http_.Url(barraFinal ? "/api/v4/" : "/api/v4", host);
}

RespostaHttp FakeApiVendas::Atender(const PedidoHttp& p)
{
    // Travel insurance
    if (p.Caminho() == "/api/v4/sales/zgv/insurance_auth_token") return tokenSeguro_;
    if (p.Caminho() == "/api/v4/sales/zgv/download_insurance_link_qrcode") return qrCodeSeguro_;
    // Internet-sale payment status
    if (p.Caminho().rfind("/api/v4/sales/zgv/payment_status/", 0) == 0) return statusPagamento_;

    const bool cpf = p.Caminho().rfind("/api/v4/person/zgv/validate_cpf/", 0) == 0;
    const bool fidelidade = p.Caminho() == "/api/v4/person/zgv/fidelity";
    // Checked before the mode, so an unknown route is a 404 even in Modo::Sucesso.
    if (!cpf && !fidelidade) return RespostaHttp::Json(R"({"message":"rota desconhecida"})", 404);
    switch (modo_) {
    case Modo::Sucesso: return RespostaHttp::Json(cpf ? corpoCpf_ : corpoFidelidade_);
    case Modo::NaoEncontrado: return RespostaHttp::Json(R"({"message":"not found"})", 404);
    case Modo::CpfInvalido: return RespostaHttp::Json(R"({"message":"CPF informado é inválido"})", 422);
    case Modo::Recusado: return RespostaHttp::Json(R"({"message":"Limite de consultas excedido"})", 422);
    case Modo::ErroServidor: return RespostaHttp::Json(R"({"message":"falha interna"})", 500);
    case Modo::Silencio: {
        // Silence is really a late answer: an empty object held back for silencioMs_.
        RespostaHttp r = RespostaHttp::Json("{}");
        r.AtrasoMs = silencioMs_;
        return r;
    }
    }
    return RespostaHttp::Json("{}", 500);
}

} // namespace fakes
