// The connection search of the second generation (TSMHorarios.CarregarHorariosConexao_V2) served by
// korvane-servidor over REST, beside the statements one call issues, captured once in process by the
// bench-only statement trace and replayed directly through Connector/C with the same binds. Cases:
// connections of 2, 4 and 8 legs on lines of 5, 20 and 80 trips a day, on the generated network
// (bench/GeradorRede.h). Printed: each case's REST / statements ratio, and per leg the 8-leg case
// against the 2-leg one and 80 trips a day against 5. The first generation is timed over REST too.
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the network replaces the
// tables it writes.
#include "bench/Carga.h"
#include "bench/GeradorRede.h"
#include "bench/RastroSql.h"
#include "bench/RatioReporter.h"
#include "common/uTipo/Comum.h"
#include "modules/horarios/uSMHorarios.h"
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

const int kLegs[] = {2, 4, 8};
const int kViagens[] = {5, 20, 80};

struct Caso {
    int legs, viagens, conexao;
    std::string origem, destino;
    std::vector<bench::Comando> comandos;
    std::size_t linhas = 0;
};
std::vector<Caso> gCasos;
e2e::Servidor* gServidor = nullptr;

std::shared_ptr<TSessao> Sessao()
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 7;
    s->Seccionamento_Id = 1000;
    s->Seccionamento_Codigo = "B000";
    return s;
}

std::string Alvo(const Caso& c)
{
    const std::string sessao = e2e::Encode(boost::json::serialize(json::Marshal<TSessao>(Sessao())));
    return "/datasnap/rest/TSMHorarios/CarregarHorariosConexao_V2/" + std::to_string(c.conexao) + "/" + c.origem + "/" +
           c.destino + "/" + c.origem + "/" + c.destino + "/" + sessao + "/null";
}

// Calls the target over one REST session for the whole run.
void ChamarRest(benchmark::State& state, const Caso& c, const std::string& alvo)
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
    state.SetLabel(std::to_string(c.legs) + " legs, " + std::to_string(c.viagens) + " trips");
}

void BM_Rest(benchmark::State& state)
{
    const Caso& c = gCasos[state.range(0)];
    ChamarRest(state, c, Alvo(c));
}

// The first generation over REST, recorded beside the second (no target).
void BM_RestV1(benchmark::State& state)
{
    const Caso& c = gCasos[state.range(0)];
    ChamarRest(state, c,
               "/datasnap/rest/TSMHorarios/CarregarHorariosConexao/" + std::to_string(c.conexao) + "/" + c.origem + "/" +
                   c.destino + "/" + c.origem + "/" + c.destino + "/B000/null");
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
    state.SetLabel(std::to_string(c.legs) + " legs, " + std::to_string(c.viagens) + " trips");
}

void Casos(benchmark::internal::Benchmark* b)
{
    for (int i = 0; i < 9; ++i)
        b->Arg(i);
}

BENCHMARK(BM_Direto)->Apply(Casos)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Rest)->Apply(Casos)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RestV1)->Apply(Casos)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Each case once in process with the trace on (after a call that opens the connections).
void Capturar()
{
    korvane::test::SessaoDeTeste sessao("bench-conexao-captura");
    TSMHorarios horarios;
    for (Caso& c : gCasos) {
        rtl::Variant totais;
        horarios.CarregarHorariosConexao_V2(std::to_string(c.conexao), c.origem, c.destino, "", "", Sessao(), totais);
        rtl::Variant trechos;
        bench::Capturar(c.comandos, [&] {
            trechos = horarios.CarregarHorariosConexao_V2(std::to_string(c.conexao), c.origem, c.destino, "", "",
                                                          Sessao(), totais);
        });
        if (trechos.IsEmpty())
            throw std::runtime_error("no legs for connection " + std::to_string(c.conexao));
        std::printf("%d legs, %2d trips a day: %zu statements\n", c.legs, c.viagens, c.comandos.size());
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
    bench::ConfigurarBusca();
    for (int v : kViagens)
        for (int l : kLegs) {
            Caso c;
            c.legs = l;
            c.viagens = v;
            c.conexao = bench::KConexao(l, v);
            c.origem = korvane::test::ScalarRaw(
                "SELECT S.Codigo FROM HorarioConexao C JOIN Seccionamento S ON S.Id = C.Seccionamento_Id_Origem WHERE C.Id = " +
                std::to_string(c.conexao));
            c.destino = korvane::test::ScalarRaw(
                "SELECT S.Codigo FROM HorarioConexao C JOIN Seccionamento S ON S.Id = C.Seccionamento_Id_Destino WHERE C.Id = " +
                std::to_string(c.conexao));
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
    for (int i = 0; i < 9; ++i)
        std::printf("%d legs, %2d trips: REST %.3f ms, statements %.3f ms, ratio %.2f (target <= 1.5);"
                    " first generation %.3f ms\n",
                    gCasos[i].legs, gCasos[i].viagens, tempo("BM_Rest", i), tempo("BM_Direto", i),
                    tempo("BM_Direto", i) > 0 ? tempo("BM_Rest", i) / tempo("BM_Direto", i) : 0.0, tempo("BM_RestV1", i));
    for (int g = 0; g < 3; ++g) {
        const double dois = tempo("BM_Rest", 3 * g) / 2, oito = tempo("BM_Rest", 3 * g + 2) / 8;
        std::printf("%2d trips: per leg, 8 legs %.3f ms against 2 legs %.3f ms: %.2f (target <= 1.25)\n", kViagens[g], oito,
                    dois, dois > 0 ? oito / dois : 0.0);
    }
    for (int l = 0; l < 3; ++l) {
        const double cinco = tempo("BM_Rest", l), oitenta = tempo("BM_Rest", 6 + l);
        std::printf("%d legs: 80 trips a day %.3f ms against 5 %.3f ms: %.2f (target <= 1.25)\n", kLegs[l], oitenta, cinco,
                    cinco > 0 ? oitenta / cinco : 0.0);
    }
    delete gServidor;
    benchmark::Shutdown();
    return 0;
}
