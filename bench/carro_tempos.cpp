// The timetable of a trip with what was recorded at each stop, TSMCarroTransito.ConsultarTemposDeViagem
// on a session (its statement, then the rows packed as a data packet), beside the same statement run
// directly through Connector/C with the same values, and the ratio of the two. The trip is the
// four-stop trip 10 of the module's database tests, with records at two stops and a boarding at one.
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/ConectorDireto.h"
#include "bench/RatioReporter.h"
#include "modules/carrotransito/CarroTransitoSql.h"
#include "tests/db/carrotransito/CarroTransitoFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

const std::string kSql = carrotransito::SqlTemposDeViagem();

void BM_Direto(benchmark::State& state)
{
    bench::Direto d;
    std::size_t paradas = 0;
    for (auto _ : state) paradas = d.Run(kSql.c_str(), {{"Viagem_Id", 10}, {"DigitacaoRequerida", 0}}).size();
    if (paradas != 4) throw std::runtime_error("the timetable has " + std::to_string(paradas) + " stops");
}

void BM_ConsultarTemposDeViagem(benchmark::State& state)
{
    korvane::test::SessaoDeTeste sessao;
    TSMCarroTransito carro;
    std::size_t bytes = 0;
    for (auto _ : state) bytes = carro.ConsultarTemposDeViagem(10, false).AsBytes().size();
    state.counters["packet bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_Direto)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ConsultarTemposDeViagem)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    korvane::test::ServicoDeTeste();
    korvane::test::ExecRaw(carrotest::kViagemDeTeste);
    korvane::test::ExecRaw("INSERT INTO CarroTransito (ViagemItem_Id, DataChegada, HoraChegada, DataSaida, HoraSaida) VALUES"
                           " (101, '0000-00-00', '00:00', CURRENT_DATE - INTERVAL 1 DAY, '08:00'),"
                           " (102, CURRENT_DATE - INTERVAL 1 DAY, '08:00', CURRENT_DATE - INTERVAL 1 DAY, '08:12');"
                           "INSERT INTO Embarque (Agencia_Id, Viagem_Id, Tipo) VALUES (2, 10, 'Agência')");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto direto = reporter.times.find("BM_Direto");
    auto modulo = reporter.times.find("BM_ConsultarTemposDeViagem");
    if (direto != reporter.times.end() && modulo != reporter.times.end() && direto->second.first > 0)
        std::printf("BM_ConsultarTemposDeViagem / BM_Direto: %.2f real time, %.2f CPU time of this process\n",
                    modulo->second.first / direto->second.first, modulo->second.second / direto->second.second);
    benchmark::Shutdown();
    return 0;
}
