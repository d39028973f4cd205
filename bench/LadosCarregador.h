#pragma once
// The two sides of a look-up benchmark: one in-process call's statements captured by the trace and
// replayed directly, and the same call over REST on a session of the running server.
#include "bench/Carga.h"
#include "bench/RastroSql.h"
#include "tests/support/HostFixture.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// The statements of one call on a Modulo of its own, after a first call that opens the connections and
// prepares them.
template <class Modulo>
std::vector<Comando> CapturarChamada(const char* sessaoNome, const std::function<void(Modulo&)>& chamada)
{
    korvane::test::SessaoDeTeste sessao(sessaoNome);
    Modulo modulo;
    chamada(modulo);
    auto comandos = Capturar([&] { chamada(modulo); });
    std::printf("one call: %zu statements\n", comandos.size());
    return comandos;
}

// One session's replay of the captured statements; true when the result sets read hold at least
// `linhas` rows.
inline std::function<bool()> AbrirDireto(const std::vector<Comando>& capturados, std::size_t linhas)
{
    struct Estado {
        std::vector<Comando> comandos;
        Repeticao r;
    };
    auto e = std::make_shared<Estado>();
    e->comandos = capturados;
    return [e, linhas] { return e->r.Executar(e->comandos) >= linhas; };
}

// One REST session's GET of `alvo`; true on a 200 answer of at least `minimo` bytes.
inline std::function<bool()> AbrirRest(int porta, const std::string& alvo, std::size_t minimo)
{
    auto http = carga::AbrirSessaoHttp(porta, "web", "Senha");
    return [http, alvo, minimo] {
        const auto& r = http->Get(alvo);
        if (r.result_int() == 200 && r.body().size() >= minimo) return true;
        std::fprintf(stderr, "REST status %d: %s\n", r.result_int(), r.body().substr(0, 200).c_str());
        return false;
    };
}

} // namespace bench
