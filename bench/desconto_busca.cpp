// The effective and limit discount rules of one leg through TSMDesconto.BuscarDescontoTarifa with
// Tipos "dtEfetivo,dtLimite" on a test session, beside its two calls of Proc_ConsDesconto1 run
// directly through Connector/C prepared statements with the same values, and the ratio of the two.
// The leg is 0002 x 0005 of demo line 1001 with the demo rules (10 % effective, 30 % limit).
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/ConectorDireto.h"
#include "bench/RatioReporter.h"
#include "common/ZuDesconto.h"
#include "common/uTipo/Tarifa.h"
#include "modules/desconto/uSMDesconto.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// The deletes come first so that rows left by a run that stopped halfway cannot collide with the
// fixed ids. The three discount tables are emptied whole, which leaves the rules loaded afterwards
// as the only ones a search can match. The codes '0002', '0005' and '1001' must stay equal to
// those both benchmarks send.
const char* const kRede =
    "DELETE FROM Linha WHERE Id = 1; DELETE FROM Seccionamento WHERE Id IN (2, 5);"
    "DELETE FROM DescontoRegra; DELETE FROM DescontoRegraLinha; DELETE FROM ViagemDescontoPoltrona;"
    "INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (2, '0002', 'São Paulo'), (5, '0005', 'Belo Horizonte');"
    "INSERT INTO Linha (Id, Codigo, Pessoa_Id) VALUES (1, '1001', 1);";
// Repeats the deletes of kRede without its inserts, so the discount tables end up empty; an id
// added there has to be added here too.
const char* const kRedeFim =
    "DELETE FROM Linha WHERE Id = 1; DELETE FROM Seccionamento WHERE Id IN (2, 5);"
    "DELETE FROM DescontoRegra; DELETE FROM DescontoRegraLinha; DELETE FROM ViagemDescontoPoltrona;";

// Twenty named parameters, matched by name with the keys of the map in BM_Direto: nineteen are set
// when it is built and Desconto_Tipo before each call.
const char* const kCall =
    "CALL Proc_ConsDesconto1(:Desconto_Tipo, :DataVenda, :DataViagem, :Linha_Codigo, :DataSaida, :HoraSaida,"
    " :Horario_Sentido, :Origem_Codigo, :Destino_Codigo, :Embarque_Codigo, :Desembarque_Codigo, :Agencia_Codigo,"
    " :TipoVeiculo_Id, :Funcionario_Id, :Poltrona, :Tarifa, :ExclusivoWEB, :ExclusivoConexao, :VendaCasada,"
    " :TipoAproveitamento)";

// Times one search that returns both rules; the module and the request are built anew in each
// iteration, so their construction is part of the measured time.
void BM_BuscarDescontoTarifa(benchmark::State& state)
{
    korvane::test::SessaoDeTeste sessao;
    double efetivo = 0, limite = 0;
    for (auto _ : state) {
        TSMDesconto desconto;
        auto pedido = std::make_shared<TTarifaDesconto>();
        // A reference into the request, which also receives the answer: Efetivo and Limite are
        // read through it after the call.
        TDescontoBusca& b = *pedido->DescontoBusca;
        b.Tipos = "dtEfetivo,dtLimite";
        // A date-time is a count of days plus a fraction of a day, so adding 9:00 adds 0.375 to
        // the date.
        b.DataVenda = rtl::TDateTime(rtl::EncodeDate(2027, 2, 20) + rtl::EncodeTime(9, 0, 0, 0));
        b.DataViagem = rtl::TDateTime(rtl::EncodeDate(2027, 3, 1) + rtl::EncodeTime(8, 0, 0, 0));
        b.Linha_Codigo = "1001";
        b.DataSaida = rtl::EncodeDate(2027, 3, 1);
        b.HoraSaida = rtl::EncodeTime(8, 0, 0, 0);
        b.Horario_Sentido = "Ida";
        b.Origem_Codigo = b.Embarque_Codigo = b.Agencia_Codigo = "0002";
        b.Destino_Codigo = b.Desembarque_Codigo = "0005";
        b.TipoVeiculo_Id = 1;
        b.Poltrona = 12;
        b.Tarifa = rtl::Currency(119.15);
        // A search without a discount stops the run, so the time of an empty answer is not
        // reported as a result.
        if (!desconto.BuscarDescontoTarifa(pedido))
            throw std::runtime_error("no discount found");
        efetivo = b.Efetivo->Percentagem().ToDouble();
        limite = b.Limite->Percentagem().ToDouble();
    }
    // The percentages of the last iteration, shown beside the times so that both sides can be seen
    // to find the same rules.
    state.counters["efetivo"] = efetivo;
    state.counters["limite"] = limite;
}

void BM_Direto(benchmark::State& state)
{
    // Connected before the loop, which keeps the cost of connecting out of the timing.
    bench::Direto d;
    double efetivo = 0, limite = 0;
    for (auto _ : state) {
        std::map<std::string, bench::Valor> v = {
            {"DataVenda", "2027-02-20"}, {"DataViagem", "2027-03-01"}, {"Linha_Codigo", "1001"},
            {"DataSaida", "2027-03-01"}, {"HoraSaida", "08:00:00"},    {"Horario_Sentido", "Ida"},
            {"Origem_Codigo", "0002"},   {"Destino_Codigo", "0005"},   {"Embarque_Codigo", "0002"},
            {"Desembarque_Codigo", "0005"}, {"Agencia_Codigo", "0002"}, {"TipoVeiculo_Id", 1},
            {"Funcionario_Id", 0},       {"Poltrona", 12},             {"Tarifa", "119.15"},
            {"ExclusivoWEB", 0},         {"ExclusivoConexao", 0},      {"VendaCasada", 0},
            {"TipoAproveitamento", ""}};
        // The same map serves both calls, with only the rule type changed between them.
        v["Desconto_Tipo"] = "Efetivo";
        const bench::Linhas e = d.Run(kCall, v);
        v["Desconto_Tipo"] = "Limite";
        const bench::Linhas l = d.Run(kCall, v);
        // The percentage is read from the third column of the first row; at() throws when the
        // procedure returns no row.
        efetivo = std::stod(e.at(0).at(2));
        limite = std::stod(l.at(0).at(2));
    }
    state.counters["efetivo"] = efetivo;
    state.counters["limite"] = limite;
}

// Real time is the measure because the database works outside this process, where its CPU time is
// not counted.
BENCHMARK(BM_Direto)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_BuscarDescontoTarifa)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    korvane::test::ServicoDeTeste();
    // Must run before the seed, since it empties the rule tables the seed fills.
    korvane::test::ExecRaw(kRede);
    std::ifstream seed(korvane::test::SourcePath("db/seed/ZGV/130_Descontos.sql"));
    std::stringstream texto;
    texto << seed.rdbuf();
    korvane::test::ExecRaw(texto.str());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto direto = reporter.times.find("BM_Direto");
    auto busca = reporter.times.find("BM_BuscarDescontoTarifa");
    // A benchmark filter on the command line can leave one side out, and then no ratio is printed.
    // In each pair, first is real time and second is CPU time: 300 against 200 prints 1.50.
    if (direto != reporter.times.end() && busca != reporter.times.end() && direto->second.first > 0)
        std::printf("BM_BuscarDescontoTarifa / BM_Direto: %.2f real time, %.2f CPU time of this process\n",
                    busca->second.first / direto->second.first, busca->second.second / direto->second.second);
    korvane::test::ExecRaw(kRedeFim);
    benchmark::Shutdown();
    return 0;
}
