// The seat plan leg by leg (TSMHorarios.ConsultarVagasTrechoATrecho) served by korvane-servidor over
// REST on the 20-stop trip of the generated network (bench/GeradorRede.h) holding a few hundred tickets,
// beside the statements one call issues, captured once in process by the bench-only statement trace
// and replayed directly through Connector/C with the same binds; with and without the reuse class.
// The older generation is timed over REST beside them. Each case at 1 and 16 sessions, 3 interleaved
// rounds, medians (bench/Comparacao.h): p50/p99 of a call, calls a second and statements a call from
// the database's counters. Every REST answer is checked to be the size of the first one. Recorded, no
// target. Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the network
// replaces the tables it writes.
#include "bench/Carga.h"
#include "bench/GeradorRede.h"
#include "bench/RastroSql.h"
#include "bench/Comparacao.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The generator's busy trip: stops B000..B019, the 46-seat map 1.
const int kViagem = bench::kViagemVinteParadas;

struct Caso {
    int aproveitamento;
    std::vector<bench::Comando> comandos;
};
Caso gCasos[] = {{0, {}}, {2, {}}};
e2e::Servidor* gServidor = nullptr;

std::string AlvoNovo(const Caso& c)
{
    return "/datasnap/rest/TSMHorarios/ConsultarVagasTrechoATrecho/" + std::to_string(kViagem) + "/false/B000/B019/" +
           std::to_string(c.aproveitamento);
}

const std::string kAlvoAntigo =
    "/datasnap/rest/TSMHorarios/ConsultarVagasDisponiveisNaViagemTrechoATrecho/" + std::to_string(kViagem) + "/B000/B019";

// The size of a target's answer, from one call before the runs.
std::size_t TamanhoDaResposta(const std::string& alvo)
{
    carga::SessaoHttp http(gServidor->HttpPort, "web", "Senha");
    const auto& r = http.Get(alvo);
    if (r.result_int() != 200) throw std::runtime_error("status " + std::to_string(r.result_int()) + ": " + r.body().substr(0, 200));
    const std::size_t n = r.body().size();
    http.Fechar();
    return n;
}

// One REST session calling `alvo`; an answer of another status or size is a failed call.
bench::Lado LadoRest(const std::string& nome, const std::string& alvo)
{
    const std::size_t tamanho = TamanhoDaResposta(alvo);
    return {nome, [alvo, tamanho](int) {
                auto http = carga::AbrirSessaoHttp(gServidor->HttpPort, "web", "Senha");
                return std::function<bool()>([http, alvo, tamanho] {
                    const auto& r = http->Get(alvo);
                    if (r.result_int() == 200 && r.body().size() == tamanho) return true;
                    std::fprintf(stderr, "status %d, %zu bytes of %zu: %s\n", r.result_int(), r.body().size(), tamanho,
                                 r.body().substr(0, 200).c_str());
                    return false;
                });
            }};
}

bench::Lado LadoDireto(const Caso& c)
{
    return {"statements", [&c](int) {
                auto r = std::make_shared<bench::Repeticao>();
                auto comandos = std::make_shared<std::vector<bench::Comando>>(c.comandos);
                return std::function<bool()>([r, comandos] {
                    r->Executar(*comandos);
                    return true;
                });
            }};
}

void Capturar()
{
    korvane::test::SessaoDeTeste sessao("bench-trecho-captura");
    TSMHorarios horarios;
    for (Caso& c : gCasos) {
        horarios.ConsultarVagasTrechoATrecho(kViagem, false, "B000", "B019", c.aproveitamento);
        rtl::Variant plano;
        bench::Capturar(c.comandos, [&] {
            plano = horarios.ConsultarVagasTrechoATrecho(kViagem, false, "B000", "B019", c.aproveitamento);
        });
        if (plano.IsEmpty()) throw std::runtime_error("no plan for trip " + std::to_string(kViagem));
        std::printf("reuse class %d: %zu statements\n", c.aproveitamento, c.comandos.size());
    }
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    e2e::ResetTables();
    const std::string hoje = rtl::FormatDateTime("yyyy-mm-dd", rtl::Date());
    bench::GerarRede(hoje, bench::TamanhoDoAmbiente());
    const int bilhetes = bench::GerarViagemVinteParadas();
    std::printf("trip %d: 20 stops, %d tickets\n", kViagem, bilhetes);
    korvane::test::ExecRaw(
        "DELETE FROM Parametro WHERE Nome IN ('HabilitarBuscaTarifaConsultaDeHorario',"
        " 'DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO');"
        "INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarBuscaTarifaConsultaDeHorario', 'N'),"
        " ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N');");
    Capturar();
    gServidor = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    bool ok = true;
    for (const Caso& c : gCasos) {
        std::vector<bench::Lado> lados{LadoDireto(c), LadoRest("REST", AlvoNovo(c))};
        if (c.aproveitamento == 0) lados.push_back(LadoRest("older generation, REST", kAlvoAntigo));
        ok = bench::Comparar("Seat plan leg by leg of the 20-stop trip, reuse class " + std::to_string(c.aproveitamento) +
                                 ": the captured statements directly, and REST (recorded, no target)",
                             lados) &&
             ok;
    }
    delete gServidor;
    return ok ? 0 : 1;
}
