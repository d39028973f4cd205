#pragma once
// A local stand-in for the e-mail marketing platform: GET /auth/token (its query holds the client's
// credentials) hands out an access token, GET /segmentations lists the segmentations to a bearer of
// that token, POST /events takes one conversion event. It records every request and can fail at the
// token, at the second event, or stay silent.
#include "tests/fakes/FakeHttp.h"

#include <atomic>
#include <string>
#include <vector>

namespace fakes {

class FakeRDStation {
public:
    enum class Modo { Sucesso, FalhaToken, FalhaSegundoEvento, Silencio };
    static constexpr const char* kToken = "tok-7f3a9c";

    FakeRDStation();

    std::string UrlToken() const { return http_.Url("/auth/token?client_id=korvane&client_secret=s3gr3d0"); }
    std::string UrlSegmentacoes() const { return http_.Url("/segmentations"); }
    std::string UrlEventos() const { return http_.Url("/events"); }

    void DefinirModo(Modo modo) { modo_ = modo; }
    // The names the segmentation list answers, in order.
    void Segmentacoes(std::vector<std::string> nomes) { nomes_ = std::move(nomes); }
    void Silenciar(int ms) { silencioMs_ = ms; }

    std::vector<PedidoHttp> Pedidos() const { return http_.Pedidos(); }

private:
    RespostaHttp Atender(const PedidoHttp& p);

    FakeHttp http_;
    std::atomic<Modo> modo_{Modo::Sucesso};
    std::vector<std::string> nomes_{"A", "B"};
    std::atomic<int> eventos_{0};
    int silencioMs_ = 2000;
};

} // namespace fakes
