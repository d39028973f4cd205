// The schedule search packet (TSMHorarios.CarregarHorariosParam) served by korvane-servidor over REST,
// the request as a JSON object in the body, beside the statements one call issues, captured once in
// process by the bench-only statement trace and replayed directly through Connector/C with the same
// binds. Cases: the whole trunk leg (first to last stop) of a line of 5, 20 and 80 trips a day on the
// generated network (bench/GeradorRede.h), each trip a priced row. Printed: each case's REST /
// statements ratio, and the time per row of the 80-trip day against the 5-trip day.
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the network replaces the
// tables it writes.
#include "bench/Carga.h"
#include "bench/GeradorRede.h"
#include "bench/RastroSql.h"
#include "bench/RatioReporter.h"
#include "common/uTipo/Horario.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Transfer.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Lines of 5, 20 and 80 schedules a day.
const int kLinhas[] = {1, 9, 17};
const int kViagens[] = {5, 20, 80};

struct Caso {
    int viagens = 0;
    std::shared_ptr<TConsHorarioParam> pedido;
    std::string corpo;
    std::vector<bench::Comando> comandos;
    int linhas = 0;
};
std::vector<Caso> gCasos;
e2e::Servidor* gServidor = nullptr;
const std::string kAlvo = "/datasnap/rest/TSMHorarios/%22CarregarHorariosParam%22/";

std::string Parada(int k)
{
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "B%03d", k);
    return codigo;
}

std::shared_ptr<TConsHorarioParam> Pedido(int linha, rtl::TDateTime dia)
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 7;
    s->Seccionamento_Id = 1000;
    s->Seccionamento_Codigo = "B000";
    auto p = std::make_shared<TConsHorarioParam>();
    p->SetOrigem(Parada(19 * (linha - 1)));
    p->SetDestino(Parada(19 * linha));
    p->SetEmbarque(p->Origem());
    p->SetDesembarque(p->Destino());
    p->SetLinha_Codigo(Parada(linha));
    p->SetDataViagem(dia);
    p->SetSessao(s);
    p->SetMostrarTarifa(true);
    return p;
}

void BM_Rest(benchmark::State& state)
{
    const Caso& c = gCasos[state.range(0)];
    carga::SessaoHttp http(gServidor->HttpPort, "web", "Senha");
    for (auto _ : state) {
        const auto& r = http.Get(kAlvo, c.corpo);
        if (r.result_int() != 200 || r.body() == "null") {
            state.SkipWithError(("status " + std::to_string(r.result_int()) + ": " + r.body().substr(0, 200)).c_str());
            break;
        }
    }
    http.Fechar();
    state.SetLabel(std::to_string(c.viagens) + " trips");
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
    state.SetLabel(std::to_string(c.viagens) + " trips");
}

void Casos(benchmark::internal::Benchmark* b)
{
    for (int i = 0; i < 3; ++i)
        b->Arg(i);
}

BENCHMARK(BM_Direto)->Apply(Casos)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Rest)->Apply(Casos)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Each case once in process with the trace on (after a call that opens the connections).
void Capturar()
{
    korvane::test::SessaoDeTeste sessao("bench-busca-captura");
    TSMHorarios horarios;
    for (Caso& c : gCasos) {
        horarios.CarregarHorariosParam(c.pedido);
        rtl::Variant pacote;
        bench::Capturar(c.comandos, [&] { pacote = horarios.CarregarHorariosParam(c.pedido); });
        if (pacote.IsEmpty())
            throw std::runtime_error("empty result for " + std::to_string(c.viagens) + " trips");
        data::TClientDataSet cds;
        cds.SetData(pacote.AsBytes());
        c.linhas = cds.RecordCount();
        std::printf("%2d trips a day: %d rows, %zu statements\n", c.viagens, c.linhas, c.comandos.size());
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const rtl::TDateTime hoje = bench::PrepararBusca();
    // Day 1 of the network, the day that holds its tickets.
    const rtl::TDateTime dia = rtl::IncDay(hoje, 1);
    for (int i = 0; i < 3; ++i) {
        Caso c;
        c.viagens = kViagens[i];
        c.pedido = Pedido(kLinhas[i], dia);
        c.corpo = boost::json::serialize(json::Marshal<TConsHorarioParam>(c.pedido));
        gCasos.push_back(std::move(c));
    }
    Capturar();
    gServidor = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto tempo = [&](const char* nome, int i) {
        auto it = reporter.times.find(std::string(nome) + "/" + std::to_string(i));
        return it == reporter.times.end() ? 0.0 : it->second.first;
    };
    for (int i = 0; i < 3; ++i)
        std::printf("%2d trips (%d rows): REST %.3f ms, statements %.3f ms, ratio %.2f (target <= 1.5)\n", gCasos[i].viagens,
                    gCasos[i].linhas, tempo("BM_Rest", i), tempo("BM_Direto", i),
                    tempo("BM_Direto", i) > 0 ? tempo("BM_Rest", i) / tempo("BM_Direto", i) : 0.0);
    const double cinco = gCasos[0].linhas > 0 ? tempo("BM_Rest", 0) / gCasos[0].linhas : 0.0;
    const double oitenta = gCasos[2].linhas > 0 ? tempo("BM_Rest", 2) / gCasos[2].linhas : 0.0;
    std::printf("per row: 80 trips a day %.3f ms against 5 %.3f ms: %.2f (target <= 1.25)\n", oitenta, cinco,
                cinco > 0 ? oitenta / cinco : 0.0);
    delete gServidor;
    benchmark::Shutdown();
    return 0;
}
