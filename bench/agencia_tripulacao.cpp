// The crew list of a trip through TSMAgencia's builder on a session (drivers, their previous duties,
// collectors, renumbering and the packet), beside its three statements run directly through
// Connector/C prepared statements, and the ratio of the two. The trip has a double crew, a driver
// who travels to take over, a collector and earlier duties of its drivers. Needs the test database
// (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/ConectorDireto.h"
#include "bench/RatioReporter.h"
#include "modules/agencia/AgenciaTripulacao.h"
#include "modules/agencia/AgenciaViagemSql.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Every row has a fixed id, and the deletes for those ids come first, so the script can run again
// on a database that still holds the rows of an earlier run. Trip 9000 is the one measured:
// persons 9000 and 9001 drive it as a pair from item 90000 to 90002, and 9002 rides only as far as
// 90001. Trips 9001 and 9002, dated before it, give the pair their earlier duties: two for person
// 9000, one for 9001.
const char* const kCarga = R"SQL(
DELETE FROM ViagemMotorista WHERE Id BETWEEN 9000 AND 9099; DELETE FROM ViagemMotoristaDupla WHERE Id = 9000;
DELETE FROM ViagemCobrador WHERE Id = 9000; DELETE FROM ViagemItem WHERE Id BETWEEN 90000 AND 90099;
DELETE FROM Viagem WHERE Id BETWEEN 9000 AND 9009; DELETE FROM Horario WHERE Id = 9000;
DELETE FROM ComplementoRota WHERE Id BETWEEN 9000 AND 9002; DELETE FROM Seccionamento WHERE Id BETWEEN 9000 AND 9002;
DELETE FROM Pessoa WHERE Id BETWEEN 9000 AND 9003; DELETE FROM PessoaFuncionario WHERE Pessoa_Id BETWEEN 9000 AND 9003;
INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9000, 'B900', 'Banco A'), (9001, 'B901', 'Banco B'),
  (9002, 'B902', 'Banco C');
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (9000, 9000), (9001, 9001), (9002, 9002);
INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Seccionamento_Id_Referencia) VALUES (9000, 9000, '06:00', 'Ida', 9000);
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida) VALUES (9000, 9000, '2030-01-10', '06:00'),
  (9001, 9000, '2020-01-09', '06:00'), (9002, 9000, '2020-01-08', '06:00');
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal) VALUES (90000, 9000, 9000, 0), (90001, 9000, 9001, 120),
  (90002, 9000, 9002, 300), (90010, 9001, 9000, 0), (90011, 9001, 9002, 300), (90020, 9002, 9000, 0), (90021, 9002, 9002, 300);
INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9000, 'A', 'A'), (9001, 'B', 'B'), (9002, 'C', 'C'), (9003, 'D', 'D');
INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo, CodigoSAT) VALUES (9000, 'M0', 'S0'), (9001, 'M1', 'S1'),
  (9002, 'M2', 'S2'), (9003, 'M3', 'S3');
INSERT INTO ViagemMotorista (Id, Pessoa_Id_Motorista, ViagemItem_Id_Origem, ViagemItem_Id_Destino, Tipo, Situacao,
  Alternancia) VALUES (9000, 9000, 90000, 90002, 'DUPLA', 'DIRIGINDO', 'SECCIONAMENTO'),
  (9001, 9001, 90000, 90002, 'DUPLA', NULL, 'SECCIONAMENTO'), (9002, 9002, 90000, 90001, 'DESLOCAMENTO', NULL, NULL),
  (9010, 9000, 90010, 90011, 'DUPLA', NULL, NULL), (9011, 9001, 90020, 90021, 'DUPLA', NULL, NULL),
  (9012, 9000, 90020, 90021, 'PONTE', NULL, NULL);
INSERT INTO ViagemMotoristaDupla (Id, ViagemMotorista1_Id, ViagemMotorista2_Id) VALUES (9000, 9000, 9001);
INSERT INTO ViagemCobrador (Id, ViagemItem_Id, Pessoa_Id_Cobrador) VALUES (9000, 90001, 9003);
)SQL";

void BM_ConsMotorista(benchmark::State& state)
{
    // Opened before the loop, so the cost of starting the session is not in the measured time, and
    // kept alive for all the iterations.
    korvane::test::SessaoDeTeste sessao("bench-tripulacao");
    std::size_t bytes = 0;
    for (auto _ : state) bytes = agencia::ConsMotorista(9000, 0, 0).AsBytes().size();
    // The loop assigns the size instead of adding to it, so the counter is the length of the last
    // packet, whatever the number of iterations.
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Direto(benchmark::State& state)
{
    bench::Direto d;
    // The text is built once, outside the timed loop, and must outlive it because each iteration
    // passes its c_str().
    const std::string jornadas = agencia::JornadasAnteriores();
    std::size_t linhas = 0;
    for (auto _ : state) {
        // This first assignment resets the count and the next two add to it, so "rows" is the
        // total of one iteration: 3, 3 and 1 rows would give 7.
        linhas = d.Run(agencia::kMotoristas, {{"Viagem_Id", 9000}}).size();
        linhas += d.Run(jornadas.c_str(), {{"Viagem_Id", 9000}}).size();
        linhas += d.Run(agencia::kCobradores, {{"Viagem_Id", 9000}}).size();
    }
    state.counters["rows"] = static_cast<double>(linhas);
}

// Real time decides how long each benchmark runs, at least two seconds, because time spent waiting
// for the database hardly shows in this process's CPU time.
BENCHMARK(BM_Direto)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ConsMotorista)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    korvane::test::ServicoDeTeste();
    // Both benchmarks read trip 9000, so its rows must be in place before they run.
    korvane::test::ExecRaw(kCarga);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto direto = reporter.times.find("BM_Direto");
    auto modulo = reporter.times.find("BM_ConsMotorista");
    // The ratio needs both results: a filter on the command line that leaves one benchmark out
    // also drops this line. With 300 for the call and 200 for the statements it prints 1.50.
    if (direto != reporter.times.end() && modulo != reporter.times.end() && direto->second.first > 0)
        std::printf("BM_ConsMotorista / BM_Direto: %.2f real time, %.2f CPU time of this process\n",
                    modulo->second.first / direto->second.first, modulo->second.second / direto->second.second);
    benchmark::Shutdown();
    return 0;
}
