// The fare of one leg with its additional fares through TZuTarifa (category set, then Busca, with
// the additional-fare list and the interstate toll check), beside the same statements run directly
// through Connector/C prepared statements with the same values, and the ratio of the two. The leg
// is 0002 x 0005 of line 1001 on the fare test network, category 02: a typed fare, two additional
// fares and a toll. Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/ConectorDireto.h"
#include "bench/RatioReporter.h"
#include "common/ZuTarifa.h"
#include "common/ZuTarifaSql.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/tarifa/RedeTarifa.h"
#include "tests/support/DbConnection.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

using namespace zutarifa;

void BM_Busca(benchmark::State& state)
{
    db::Connection conn(korvane::test::TestConnectionSettings());
    std::size_t adicionais = 0;
    for (auto _ : state) {
        TZuTarifa t;
        t.SetConnection(&conn);
        t.Linha = "1001";
        t.Origem = "0002";
        t.Destino = "0005";
        t.Embarque = "0002";
        t.Desembarque = "0005";
        t.SetCategoria("02");
        t.DataOperacao = rtl::EncodeDate(2027, 3, 1);
        t.BuscarAdicionalLista = true;
        t.PedagioAdicionalIntegrado = true;
        if (!t.Busca())
            throw std::runtime_error(t.MsgErro());
        adicionais = t.AdicionalLista().size();
    }
    state.counters["additional"] = static_cast<double>(adicionais);
}

void BM_Direto(benchmark::State& state)
{
    bench::Direto d;
    std::size_t adicionais = 0;
    for (auto _ : state) {
        const bench::Linhas tipo = d.Run(kSqlTipoVeiculo, {{"CategoriaSAT", "02"}});
        const int tipoVeiculo = std::stoi(tipo.at(0).at(0));
        const bench::Linhas tarifa =
            d.Run(kSqlTarifa, {{"Linha", "1001"}, {"Origem", "0002"}, {"Destino", "0005"}, {"Embarque", "0002"},
                               {"Desembarque", "0005"}, {"TipoVeiculo", tipoVeiculo}, {"DataOperacao", "2027-03-01"},
                               {"BuscarLinhaEstadual", 1}, {"BuscarTarifaAdicional", 1}});
        if (tarifa.at(0).at(0) != "OK")
            throw std::runtime_error(tarifa.at(0).at(0));
        d.Run(kSqlUF, {{"Origem", "0002"}, {"Destino", "0005"}});
        bench::Linhas lista = d.Run(kSqlAdicional, {{"Linha", tarifa[0][1]}, {"Origem", "0002"}, {"Destino", "0005"},
                                                    {"TipoVeiculo", tipoVeiculo}, {"DataOperacao", "2027-03-01"}});
        adicionais = lista.size();
    }
    state.counters["additional"] = static_cast<double>(adicionais);
}

BENCHMARK(BM_Direto)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Busca)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    korvane::test::ExecRaw(korvane::test::kRedeTarifa);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto direto = reporter.times.find("BM_Direto");
    auto busca = reporter.times.find("BM_Busca");
    if (direto != reporter.times.end() && busca != reporter.times.end() && direto->second.first > 0)
        std::printf("BM_Busca / BM_Direto: %.2f real time, %.2f CPU time of this process\n",
                    busca->second.first / direto->second.first, busca->second.second / direto->second.second);
    korvane::test::ExecRaw(korvane::test::kRedeTarifaFim);
    benchmark::Shutdown();
    return 0;
}
