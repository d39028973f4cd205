#pragma once
// A local stand-in for the BPe service's event paths ("cancelar", "nao-embarcou", "alterar-poltrona")
// that, like the service, records an event it accepts in its own tables (BPe.Evento, by the key of the
// request body) before answering, so that the next look at the ticket's events sees it. Each path
// accepts (200, a protocol and the key) or refuses (the cancellation with a 200 without protocol, the
// others with a 400), optionally late. Every request is recorded.
#include "tests/fakes/FakeHttp.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace fakes {

class FakeBPeEventos {
public:
    FakeBPeEventos();

    // The base address (ends with "/bpe.v2/").
    std::string UrlBase() const;
    static const char* Protocolo(); // the protocol of an accepted event

    // The answer of one event path; every path accepts at once until told.
    void Aceitar(const std::string& evento, int atrasoMs = 0);
    void Recusar(const std::string& evento, const std::string& motivo);

    std::vector<PedidoHttp> Pedidos() const { return http_.Pedidos(); }
    // How many requests reached the path of that event.
    int Quantos(const std::string& evento) const;
    void Limpar() { http_.Limpar(); }

private:
    struct Regra {
        bool Aceita = true;
        std::string Motivo;
        int AtrasoMs = 0;
    };
    RespostaHttp Atender(const PedidoHttp& pedido);

    mutable std::mutex mutex_;
    std::map<std::string, Regra> regras_;
    FakeHttp http_; // last: its threads stop before the rules go
};

} // namespace fakes
