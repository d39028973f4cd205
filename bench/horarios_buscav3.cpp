// The schedule search with plain arguments (TSMHorarios.CarregarHorariosParam_v3) served by
// korvane-servidor over REST on the busy 20-stop trip of the generated network (bench/GeradorRede.h:
// the first to the last stop, the trip's line, direction and time given, so that the answer is that
// one trip priced by the database's fare, discount-rule, discounted-fare and per-seat routines),
// beside the statements one call issues, captured once in process by the bench-only statement trace
// and replayed directly through Connector/C with the same binds. Recorded, no target. Needs the test
// database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the network replaces the tables it writes.
#include "bench/Carga.h"
#include "bench/GeradorRede.h"
#include "bench/RastroSql.h"
#include "bench/RatioReporter.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/data/ClientDataSet.h"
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

std::vector<bench::Comando> gComandos;
std::string gAlvo;
e2e::Servidor* gServidor = nullptr;

void BM_Rest(benchmark::State& state)
{
    carga::SessaoHttp http(gServidor->HttpPort, "web", "Senha");
    for (auto _ : state) {
        const auto& r = http.Get(gAlvo);
        if (r.result_int() != 200 || r.body().find("null") == 0 || r.body().find("[null]") != std::string::npos) {
            state.SkipWithError(("status " + std::to_string(r.result_int()) + ": " + r.body().substr(0, 200)).c_str());
            break;
        }
    }
    http.Fechar();
}

void BM_Direto(benchmark::State& state)
{
    bench::Repeticao r;
    std::size_t linhas = 0;
    for (auto _ : state)
        linhas = r.Executar(gComandos);
    state.counters["statements"] = static_cast<double>(gComandos.size());
    state.counters["rows"] = static_cast<double>(linhas);
}

BENCHMARK(BM_Direto)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Rest)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

rtl::Variant Buscar(TSMHorarios& horarios, rtl::TDateTime dia)
{
    return horarios.CarregarHorariosParam_v3("B000", "B019", "B000", "B019", dia, "B000", 0, 7, true, false, "B001", "Ida",
                                             rtl::EncodeTime(5, 0, 0, 0));
}

// The call once in process with the trace on (after a call that opens the connections).
void Capturar(rtl::TDateTime dia)
{
    korvane::test::SessaoDeTeste sessao("bench-buscav3-captura");
    TSMHorarios horarios;
    Buscar(horarios, dia);
    rtl::Variant pacote;
    bench::Capturar(gComandos, [&] { pacote = Buscar(horarios, dia); });
    if (pacote.IsEmpty()) throw std::runtime_error("empty result on the 20-stop trip");
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    if (cds.RecordCount() != 1 || cds.FieldByName("Viagem_Id").AsInteger() != bench::kViagemVinteParadas)
        throw std::runtime_error("expected the one row of the 20-stop trip, got " + std::to_string(cds.RecordCount()));
    std::printf("trip %d: 1 row, fare %s, %zu statements\n", bench::kViagemVinteParadas,
                cds.FieldByName("Tarifa").AsString().c_str(), gComandos.size());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const rtl::TDateTime hoje = bench::PrepararBusca();
    std::printf("trip %d: 20 stops, %d tickets\n", bench::kViagemVinteParadas, bench::GerarViagemVinteParadas());
    // Day 1 of the network, the day of the busy trip.
    const rtl::TDateTime dia = rtl::IncDay(hoje, 1);
    Capturar(dia);
    gAlvo = "/datasnap/rest/TSMHorarios/CarregarHorariosParam_v3/B000/B019/B000/B019/" +
            rtl::FormatDateTime("yyyy-mm-dd", dia) + "/B000/0/7/true/false/B001/Ida/05:00:00";
    gServidor = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto tempo = [&](const std::string& nome) { return reporter.Tempo(nome); };
    const double rest = tempo("BM_Rest"), direto = tempo("BM_Direto");
    std::printf("20 stops, v3: REST %.3f ms, statements %.3f ms, ratio %.2f (recorded, no target)\n", rest, direto,
                direto > 0 ? rest / direto : 0.0);
    delete gServidor;
    benchmark::Shutdown();
    return 0;
}
