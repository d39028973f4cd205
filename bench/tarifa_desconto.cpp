// The fare of one seat with its discount through TSMTarifa.BuscarTarifaDesconto_v2, as the seat
// confirmation and the seat search ask it for every seat, on a test session, beside the statements
// that call runs, run directly through Connector/C prepared statements with the same values (on the
// three connections the call uses, and on one), and the ratios. The leg is 0002 x 0005 of line 1001 on the fare test network (100.00, category
// 06) with its dynamic-pricing rule (75.00), travelling on 2027-03-02: the travel-date rule look-up,
// the category, the toll setting, the leg fare routine, the five section ids and the priced fare in
// its own transaction. Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/ConectorDireto.h"
#include "bench/RatioReporter.h"
#include "common/ZuDesconto.h"
#include "common/ZuTarifaSql.h"
#include "common/uTipo/Tarifa.h"
#include "host/uParametroSql.h"
#include "modules/tarifa/TarifaSql.h"
#include "modules/tarifa/uSMTarifa.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/tarifa/RedeTarifa.h"
#include "tests/db/tarifa/RegraDinamica.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The statements of the discount module that the call runs, as it runs them.
const char* const kSeccionamentoId = "SELECT Id FROM Seccionamento WHERE Codigo = :Codigo LIMIT 1";
const char* const kConsPrecificacao =
    "CALL Proc_ConsPrecificacao(:TarifaBase, :TarifaTipo, :VendaData, :VendaHora, :ViagemData, :ViagemHora,"
    " :Viagem_Id, :Categoria_Id, :Origem_Id, :Destino_Id, :Embarque_Id, :Desembarque_Id, :Agencia_Id,"
    " :CanalVenda)";

void BM_BuscarTarifaDesconto_v2(benchmark::State& state)
{
    korvane::test::SessaoDeTeste sessao;
    double tarifa = 0;
    for (auto _ : state) {
        TSMTarifa modulo;
        auto p = std::make_shared<TTarifaDesconto_v2>();
        p->Linha_Codigo = "1001";
        p->Origem_Codigo = p->Embarque_Codigo = "0002";
        p->Destino_Codigo = p->Desembarque_Codigo = "0005";
        p->Categoria_Codigo = "06";
        p->TipoVeiculo_Id = 1;
        p->DataVenda = rtl::TDateTime(rtl::EncodeDate(2027, 3, 1).Value + 9.0 / 24);
        p->DataViagem = rtl::TDateTime(rtl::EncodeDate(2027, 3, 2).Value + 8.0 / 24);
        p->DataSaida = rtl::EncodeDate(2027, 3, 2);
        p->HoraSaida = rtl::EncodeTime(8, 0, 0, 0);
        p->MostrarMsgErro = true;
        p->DescontoBusca->Agencia_Codigo = "0002";
        if (!modulo.BuscarTarifaDesconto_v2(p)) throw std::runtime_error("no fare");
        tarifa = p->Tarifa.ToDouble();
    }
    state.counters["tarifa"] = tarifa;
}

// The statements on the connections the call runs them on: the session's read connection (the
// travel-date rule, the section ids), its write connection (category, leg fare, priced fare) and the
// service's shared connection of the parameter reader; `conexoes` 1 runs them all on one.
void BM_Direto(benchmark::State& state)
{
    bench::Direto gravacao;
    std::unique_ptr<bench::Direto> outras[2];
    if (state.range(0) == 3) {
        outras[0] = std::make_unique<bench::Direto>();
        outras[1] = std::make_unique<bench::Direto>();
    }
    bench::Direto& d = gravacao;
    bench::Direto& leitura = outras[0] ? *outras[0] : gravacao;
    bench::Direto& local = outras[1] ? *outras[1] : gravacao;
    double tarifa = 0;
    for (auto _ : state) {
        const bool porViagem =
            !leitura.Run(tarifasql::kVendaPorDataViagem, {{"DataViagem", "2027-03-02"}, {"DataViagem2", "2027-03-02"}})
                 .empty();
        const int tipo = std::stoi(d.Run(zutarifa::kSqlTipoVeiculo, {{"CategoriaSAT", "06"}}).at(0).at(0));
        local.Run(parametrosql::kSqlParametro, {{"Nome", "PedagioAdicionalIntegrado"}, {"Seccionamento_Codigo", ""}});
        const bench::Linhas leg =
            d.Run(zutarifa::kSqlTarifa, {{"Linha", "1001"}, {"Origem", "0002"}, {"Destino", "0005"},
                                         {"Embarque", "0002"}, {"Desembarque", "0005"}, {"TipoVeiculo", tipo},
                                         {"DataOperacao", porViagem ? "2027-03-02" : "2027-03-01"},
                                         {"BuscarLinhaEstadual", 0}, {"BuscarTarifaAdicional", 0}});
        if (leg.at(0).at(0) != "OK") throw std::runtime_error(leg.at(0).at(0));
        int ids[5];
        const char* const codigos[5] = {"0002", "0005", "0002", "0005", "0002"};
        for (int i = 0; i < 5; ++i)
            ids[i] = std::stoi(leitura.Run(kSeccionamentoId, {{"Codigo", codigos[i]}}).at(0).at(0));
        d.Exec("START TRANSACTION");
        const bench::Linhas preco =
            d.Run(kConsPrecificacao, {{"TarifaBase", leg.at(0).at(3)}, {"TarifaTipo", "Normal"},
                                      {"VendaData", "2027-03-01"}, {"VendaHora", "09:00:00"},
                                      {"ViagemData", "2027-03-02"}, {"ViagemHora", "08:00:00"}, {"Viagem_Id", 0},
                                      {"Categoria_Id", 1}, {"Origem_Id", ids[0]}, {"Destino_Id", ids[1]},
                                      {"Embarque_Id", ids[2]}, {"Desembarque_Id", ids[3]}, {"Agencia_Id", ids[4]},
                                      {"CanalVenda", "Agência"}});
        d.Exec("COMMIT");
        tarifa = preco.empty() ? std::stod(leg.at(0).at(3)) : std::stod(preco.at(0).at(0));
    }
    state.counters["tarifa"] = tarifa;
}

BENCHMARK(BM_Direto)->ArgName("conexoes")->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_BuscarTarifaDesconto_v2)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    korvane::test::ServicoDeTeste();
    korvane::test::ExecRaw(korvane::test::kRedeTarifa);
    korvane::test::ExecRaw(korvane::test::kRegraDinamica);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto modulo = reporter.times.find("BM_BuscarTarifaDesconto_v2");
    for (const char* direto : {"BM_Direto/conexoes:3", "BM_Direto/conexoes:1"}) {
        auto d = reporter.times.find(direto);
        if (d != reporter.times.end() && modulo != reporter.times.end() && d->second.first > 0)
            std::printf("BM_BuscarTarifaDesconto_v2 / %s: %.2f real time, %.2f CPU time of this process\n", direto,
                        modulo->second.first / d->second.first, modulo->second.second / d->second.second);
    }
    korvane::test::ExecRaw(korvane::test::kRedeTarifaFim);
    korvane::test::ExecRaw(korvane::test::kRegraDinamicaFim);
    benchmark::Shutdown();
    return 0;
}
