// One agent's cash-up on a generated day (bench/GeradorCaixa.h): every cash-up list and total of
// TSMAgencia, in the order the point of sale draws them, served by korvane-servidor over REST, beside the same
// statements captured once in process by the data-access layer's trace and replayed directly through
// Connector/C (every row fetched), in the same run, at 1 and 8 sessions. The ticket list alone is set
// beside its own statement too, and a plain scan of the day's tickets of the agent shows what the
// list's routines cost. Arguments (before the benchmark's own): --vendas=N (sales of the day, 1500)
// and --semente=S (seed, 11). Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER,
// _PASSWORD); the generated rows are removed at the end.
#include "bench/Carga.h"
#include "bench/ConectorDireto.h"
#include "bench/GeradorCaixa.h"
#include "bench/RastroSql.h"
#include "bench/RatioReporter.h"
#include "modules/agencia/uSMAgencia.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kSessoes = 8;
const char* const kDia = "2031-06-16";
const rtl::TDateTime kData = rtl::EncodeDate(2031, 6, 16);

// One list of the cash-up: its REST path and the same call in process.
struct Lista {
    std::string caminho;
    std::function<rtl::Variant(TSMAgencia&)> chamada;
};

// The cash-up of agent G1 at G910 on the day; a blank company code means every company.
std::vector<Lista> Caixa()
{
    const std::string a = "G910/G1/%20/" + std::string(kDia) + "/" + kDia;
    const std::string sem = "G910/G1/" + std::string(kDia) + "/" + kDia;
    const rtl::TDateTime d = kData;
    return {
        {"ListarOcorrenciaAgente/" + a + "/Entrada",
         [d](TSMAgencia& m) { return m.ListarOcorrenciaAgente("G910", "G1", " ", d, d, "Entrada"); }},
        {"ListarPassagemAgente/" + a + "/false/false",
         [d](TSMAgencia& m) { return m.ListarPassagemAgente("G910", "G1", " ", d, d, false, false); }},
        {"ListarPassagemAgente/" + a + "/true/false",
         [d](TSMAgencia& m) { return m.ListarPassagemAgente("G910", "G1", " ", d, d, true, false); }},
        {"ListarPassagemCobrador/" + sem + "/false/0",
         [d](TSMAgencia& m) { return m.ListarPassagemCobrador("G910", "G1", d, d, false, 0); }},
        {"ListarPassagemVinculoAgente/" + a, [d](TSMAgencia& m) { return m.ListarPassagemVinculoAgente("G910", "G1", " ", d, d); }},
        {"ListarPassagemDevolucao/" + a, [d](TSMAgencia& m) { return m.ListarPassagemDevolucao("G910", "G1", " ", d, d); }},
        {"ListarPassagemDevolucaoCredito/" + a,
         [d](TSMAgencia& m) { return m.ListarPassagemDevolucaoCredito("G910", "G1", " ", d, d); }},
        {"ListarPassagemDevolucaoDinheiro/" + a,
         [d](TSMAgencia& m) { return m.ListarPassagemDevolucaoDinheiro("G910", "G1", " ", d, d); }},
        {"ListarPassagemDevolucaoSCDEmitido/" + a,
         [d](TSMAgencia& m) { return m.ListarPassagemDevolucaoSCDEmitido("G910", "G1", " ", d, d); }},
        {"ListarPassagemDevolucaoSCDBaixado/" + a,
         [d](TSMAgencia& m) { return m.ListarPassagemDevolucaoSCDBaixado("G910", "G1", " ", d, d); }},
        {"ListarPassagemDevolucaoSolicitacao/" + a + "/true",
         [d](TSMAgencia& m) { return m.ListarPassagemDevolucaoSolicitacao("G910", "G1", " ", d, d, true); }},
        {"ListarRemarcacaoAgente/" + a, [d](TSMAgencia& m) { return m.ListarRemarcacaoAgente("G910", "G1", " ", d, d); }},
        {"ListarVendaSubstituicao/" + a, [d](TSMAgencia& m) { return m.ListarVendaSubstituicao("G910", "G1", " ", d, d); }},
        {"ListarVendaSubstituicaoIsenta/" + a,
         [d](TSMAgencia& m) { return m.ListarVendaSubstituicaoIsenta("G910", "G1", " ", d, d); }},
        {"ListarVendaSubstituicaoRequisitada/" + a,
         [d](TSMAgencia& m) { return m.ListarVendaSubstituicaoRequisitada("G910", "G1", " ", d, d); }},
        {"ListarVendas/" + a, [d](TSMAgencia& m) { return m.ListarVendas("G910", "G1", " ", d, d); }},
        {"ValorMovimentoOcorrencia/" + a,
         [d](TSMAgencia& m) { return rtl::Variant(m.ValorMovimentoOcorrencia("G910", "G1", " ", d, d)); }},
        {"VerificarBilhetesComAgente/" + a,
         [d](TSMAgencia& m) { return m.VerificarBilhetesComAgente("G910", "G1", " ", d, d); }},
    };
}

e2e::Servidor* gServidor = nullptr;
std::vector<Lista> gCaixa;
std::vector<bench::Comando> gComandosCaixa, gComandosPassagem;

// The lists [primeira, ultima) of the cash-up over one REST session.
void Rest(benchmark::State& state, const char* nome, std::size_t primeira, std::size_t ultima)
{
    carga::SessaoHttp http(gServidor->HttpPort, "web", "Senha");
    std::size_t bytes = 0;
    for (auto _ : bench::Chamadas(state, nome)) {
        bytes = 0;
        for (std::size_t i = primeira; i < ultima; ++i) {
            const auto& r = http.Get("/datasnap/rest/TSMAgencia/" + gCaixa[i].caminho);
            if (r.result_int() != 200) {
                state.SkipWithError(("status " + std::to_string(r.result_int()) + ": " + r.body().substr(0, 200)).c_str());
                http.Fechar();
                return;
            }
            bytes += r.body().size();
        }
    }
    http.Fechar();
    state.counters["body_bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations());
}

void Direto(benchmark::State& state, const char* nome, std::vector<bench::Comando> comandos)
{
    bench::Repeticao r;
    std::size_t linhas = 0;
    for (auto _ : bench::Chamadas(state, nome)) linhas = r.Executar(comandos);
    state.counters["rows"] = static_cast<double>(linhas);
    state.counters["statements"] = static_cast<double>(comandos.size());
    state.SetItemsProcessed(state.iterations());
}

// The position of the agent's ticket list in the cash-up.
constexpr std::size_t kPassagemAgente = 1;

void BM_CaixaRest(benchmark::State& state) { Rest(state, "BM_CaixaRest", 0, gCaixa.size()); }
void BM_CaixaDireto(benchmark::State& state) { Direto(state, "BM_CaixaDireto", gComandosCaixa); }
void BM_PassagemAgenteRest(benchmark::State& state) { Rest(state, "BM_PassagemAgenteRest", kPassagemAgente, kPassagemAgente + 1); }
void BM_PassagemAgenteDireto(benchmark::State& state) { Direto(state, "BM_PassagemAgenteDireto", gComandosPassagem); }

// The day's tickets of the agent read plainly through the sale-date index: what the list costs beyond
// reading its tickets.
void BM_VarreduraDoDia(benchmark::State& state)
{
    bench::Direto d;
    std::size_t linhas = 0;
    for (auto _ : state)
        linhas = d.Run("SELECT * FROM MyOrb.MSGPA50 FORCE INDEX (Venda) WHERE Venda >= DATE(:Dia)"
                       " AND Venda < DATE(:Dia) + INTERVAL 1 DAY AND CodAgExt = 'G910' AND Operador = 'G1'",
                       {{"Dia", std::string(kDia)}})
                     .size();
    state.counters["rows"] = static_cast<double>(linhas);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_CaixaDireto)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_CaixaRest)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_CaixaDireto)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->Threads(kSessoes);
BENCHMARK(BM_CaixaRest)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->Threads(kSessoes);
BENCHMARK(BM_PassagemAgenteDireto)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_PassagemAgenteRest)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_VarreduraDoDia)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The statements of the cash-up in process, after a first run that opens the connections.
void Capturar()
{
    korvane::test::SessaoDeTeste sessao("bench-caixa-captura");
    TSMAgencia modulo;
    for (const Lista& l : gCaixa) l.chamada(modulo);
    for (const Lista& l : gCaixa) bench::Capturar(gComandosCaixa, [&] { l.chamada(modulo); });
    bench::Capturar(gComandosPassagem, [&] { gCaixa[kPassagemAgente].chamada(modulo); });
    std::printf("cash-up: %zu lists, %zu statements; ticket list: %zu statements\n", gCaixa.size(),
                gComandosCaixa.size(), gComandosPassagem.size());
}

// Takes --vendas=N and --semente=S out of the arguments.
int Argumento(int& argc, char** argv, const char* nome, int padrao)
{
    const std::string prefixo = std::string("--") + nome + "=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefixo.c_str(), prefixo.size()) == 0) {
            const int valor = std::atoi(argv[i] + prefixo.size());
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            return valor;
        }
    return padrao;
}

} // namespace

int main(int argc, char** argv)
{
    const int vendas = Argumento(argc, argv, "vendas", 1500);
    const int semente = Argumento(argc, argv, "semente", 11);
    benchmark::Initialize(&argc, argv);
    korvane::test::ServicoDeTeste();
    e2e::ResetTables();
    const bench::DiaDeCaixa dia = bench::GerarDiaDeCaixa(vendas, static_cast<unsigned>(semente), kDia);
    std::printf("generated: %zu sales and %d tickets on %s, seed %d\n", dia.vendas.size(), dia.passagens, kDia, semente);
    gCaixa = Caixa();
    Capturar();
    gServidor = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ImprimirRazoes(reporter, "BM_CaixaDireto", "BM_CaixaRest", kSessoes, 1.5, 70);
    ImprimirRazoes(reporter, "BM_PassagemAgenteDireto", "BM_PassagemAgenteRest", kSessoes, 1.5, 70);
    ImprimirTempos(reporter, {"BM_CaixaDireto", "BM_CaixaRest", "BM_PassagemAgenteDireto", "BM_PassagemAgenteRest",
                              "BM_VarreduraDoDia"},
                   kSessoes);
    delete gServidor;
    bench::LimparDiaDeCaixa();
    benchmark::Shutdown();
    return 0;
}
