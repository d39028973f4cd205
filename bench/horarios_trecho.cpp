// The seat plan leg by leg (TSMHorarios.ConsultarVagasTrechoATrecho) served by korvane-servidor over
// REST on the 20-stop trip of the generated network (bench/GeradorRede.h) holding a few hundred tickets,
// beside the statements one call issues, captured once in process by the bench-only statement trace
// and replayed directly through Connector/C with the same binds; with and without the reuse class.
// The older generation is timed over REST too. Recorded, no target. Needs the test database
// (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the network replaces the tables it writes.
#include "bench/Carga.h"
#include "bench/GeradorRede.h"
#include "bench/RastroSql.h"
#include "bench/RatioReporter.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>

#include <cstdio>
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

void ChamarRest(benchmark::State& state, const std::string& alvo)
{
    carga::SessaoHttp http(gServidor->HttpPort, "web", "Senha");
    for (auto _ : state) {
        const auto& r = http.Get(alvo);
        if (r.result_int() != 200) {
            state.SkipWithError(("status " + std::to_string(r.result_int()) + ": " + r.body().substr(0, 200)).c_str());
            break;
        }
    }
    http.Fechar();
}

void BM_Rest(benchmark::State& state)
{
    ChamarRest(state, "/datasnap/rest/TSMHorarios/ConsultarVagasTrechoATrecho/" + std::to_string(kViagem) +
                          "/false/B000/B019/" + std::to_string(gCasos[state.range(0)].aproveitamento));
}

void BM_RestAntigo(benchmark::State& state)
{
    ChamarRest(state, "/datasnap/rest/TSMHorarios/ConsultarVagasDisponiveisNaViagemTrechoATrecho/" +
                          std::to_string(kViagem) + "/B000/B019");
}

void BM_Direto(benchmark::State& state)
{
    Caso& c = gCasos[state.range(0)];
    bench::Repeticao r;
    std::size_t linhas = 0;
    for (auto _ : state)
        linhas = r.Executar(c.comandos);
    state.counters["statements"] = static_cast<double>(c.comandos.size());
    state.counters["rows"] = static_cast<double>(linhas);
}

BENCHMARK(BM_Direto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Rest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RestAntigo)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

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

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    korvane::test::ServicoDeTeste();
    e2e::ResetTables();
    const std::string hoje = rtl::FormatDateTime("yyyy-mm-dd", rtl::Date());
    bench::GerarRede(hoje);
    const int bilhetes = bench::GerarViagemVinteParadas();
    std::printf("trip %d: 20 stops, %d tickets\n", kViagem, bilhetes);
    korvane::test::ExecRaw(
        "DELETE FROM Parametro WHERE Nome IN ('HabilitarBuscaTarifaConsultaDeHorario',"
        " 'DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO');"
        "INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarBuscaTarifaConsultaDeHorario', 'N'),"
        " ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N');");
    Capturar();
    gServidor = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto tempo = [&](const std::string& nome) { return reporter.Tempo(nome); };
    for (int i = 0; i < 2; ++i) {
        const double rest = tempo("BM_Rest/" + std::to_string(i)), direto = tempo("BM_Direto/" + std::to_string(i));
        std::printf("20 stops, reuse class %d: REST %.3f ms, statements %.3f ms, ratio %.2f (recorded, no target)\n",
                    gCasos[i].aproveitamento, rest, direto, direto > 0 ? rest / direto : 0.0);
    }
    std::printf("older generation over REST: %.3f ms\n", tempo("BM_RestAntigo"));
    delete gServidor;
    benchmark::Shutdown();
    return 0;
}
