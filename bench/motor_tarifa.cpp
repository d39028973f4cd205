// The fare engine (TSMPrecificacao.BuscarTarifaDescontoV1) on the demo rows, beside the statements one
// call issues, captured once by the data-access layer's trace (parameter reads included) and replayed
// directly through Connector/C prepared statements with the same binds, on one session and on 16:
//   Propria46  the own rule of trip 121 for the whole 46-seat trip (60 % of the seats sold over several
//              legs, a percentage on every seat, three seat spaces);
//   Propria1   the same trip for seat 17;
//   Desconto   the discount path of trip 50002 (a rule of 10 % and four per-seat discounts);
//   VedidIrir  the outside path of tomorrow's 22:00 trip, the local fake of the service answering at once.
// Every call of the engine is checked against the answer of the first one (the same request priced
// alone), so the 16-session runs also show that concurrent sessions get the answers each gets alone.
// MOTOR_SQL=1 lists the captured statements. Needs the test database with the demo rows (scripts/db
// load, then scripts/db seed) and
// KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD.
#include "bench/ConectorDireto.h"
#include "bench/RastroSql.h"
#include "bench/RatioReporter.h"
#include "common/uTipo/Tarifa.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "tests/fakes/FakePrecificacao.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>
#include <mysql.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// An amount as decimal text with a point and four places (-12.3400).
std::string Texto(rtl::Currency v)
{
    const std::int64_t r = v.Raw();
    const std::uint64_t a = r < 0 ? 0 - static_cast<std::uint64_t>(r) : static_cast<std::uint64_t>(r);
    std::string frac = std::to_string(a % 10000);
    return (r < 0 ? "-" : "") + std::to_string(a / 10000) + "." + std::string(4 - frac.size(), '0') + frac;
}

enum Caso { Propria46, Propria1, Desconto, VedidIrir, kCasos };
const char* const kNomes[] = {"Propria46", "Propria1", "Desconto", "VedidIrir"};

std::shared_ptr<TTarifaV1> Pedido(Caso caso)
{
    auto t = std::make_shared<TTarifaV1>();
    const rtl::TDateTime hoje = rtl::Date();
    int dias = 2, horario = 1, viagem = 121;
    const char* categoria = "06";
    rtl::TDateTime hora = rtl::EncodeTime(8, 0, 0, 0);
    if (caso == Desconto) {
        dias = 1, horario = 50001, viagem = 50002, categoria = "01";
        hora = rtl::EncodeTime(14, 0, 0, 0);
    } else if (caso == VedidIrir) {
        dias = 1, horario = 2, viagem = 112, categoria = "02";
        hora = rtl::EncodeTime(22, 0, 0, 0);
    }
    t->SetLinha_Id(1);
    t->SetLinha_Codigo("1001");
    t->SetHorario_Id(horario);
    t->SetViagem_Id(viagem);
    t->SetAgencia_Id(2);
    t->SetOrigem_Codigo("0002");
    t->SetDestino_Codigo("0005");
    t->SetEmbarque_Codigo("0002");
    t->SetDesembarque_Codigo("0005");
    t->SetCategoria_Codigo(categoria);
    t->SetDataOperacao(hoje);
    t->SetDataVenda(rtl::TDateTime(hoje.Value + rtl::EncodeTime(9, 0, 0, 0).Value));
    t->SetDataViagem(rtl::IncDay(hoje, dias));
    t->SetDataSaida(rtl::IncDay(hoje, dias));
    t->SetHoraSaida(hora);
    t->SetHorario_Sentido("Ida");
    t->SetBuscarLinhaEstadual(true);
    t->SeteCalcularBeneficios(true);
    t->SetTipoAproveitamento("mlAprovBom");
    t->SetPoltrona(caso == Propria1 ? 17 : 0);
    std::string deck;
    for (int p = 1; p <= 46; ++p) deck += (p < 10 ? "0" : "") + std::to_string(p) + (p < 46 ? "\n" : "");
    t->SetListaPoltronasAndar1(deck);
    t->Sessao()->Seccionamento_Id = 2;
    t->Sessao()->Seccionamento_Codigo = "0002";
    return t;
}

// What a call answers, compared between calls.
std::string Resposta(const TTarifaV1& t)
{
    return Texto(t.Tarifa()) + "|" + Texto(t.TarifaPagar()) + "|" + Texto(t.TarifaCalculada()->TarifaGravar()) +
           "|" + Texto(t.TarifaMenorPreco()) + "|" + t.ListaTarifaPoltrona() + "|" + t.DescontoPoltrona() + "|" +
           t.ListaAcrescimoDescontoPoltronaPrecificacao() + "|" + t.ListaPoltrona() + "|" + t.ListaTarifaCategoria();
}

std::string gEsperada[kCasos];

std::vector<bench::Comando> gComandos[kCasos];

// ---- Benchmarks ----------------------------------------------------------------------------------

void BM_Motor(benchmark::State& state)
{
    const Caso caso = static_cast<Caso>(state.range(0));
    korvane::test::SessaoDeTeste sessao("bench-motor-" + std::to_string(state.thread_index()));
    TSMPrecificacao modulo;
    for (auto _ : state) {
        auto t = Pedido(caso);
        if (!modulo.BuscarTarifaDescontoV1(t, true)) throw std::runtime_error(t->MsgErro());
        if (Resposta(*t) != gEsperada[caso]) {
            state.SkipWithError("an answer differs from the one priced alone");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(kNomes[caso]);
}

void BM_Direto(benchmark::State& state)
{
    const Caso caso = static_cast<Caso>(state.range(0));
    bench::Repeticao r;
    std::vector<bench::Comando> comandos = gComandos[caso];
    std::size_t linhas = 0;
    for (auto _ : state) linhas = r.Executar(comandos);
    state.counters["statements"] = static_cast<double>(comandos.size());
    state.counters["rows"] = static_cast<double>(linhas);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(kNomes[caso]);
}

void Casos(benchmark::internal::Benchmark* b)
{
    for (int c = 0; c < kCasos; ++c) b->Arg(c);
}

BENCHMARK(BM_Direto)->Apply(Casos)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Motor)->Apply(Casos)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Direto)->Apply(Casos)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime()->Threads(16);
BENCHMARK(BM_Motor)->Apply(Casos)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime()->Threads(16);

// Prices each case once alone with the trace on: the expected answer and the statements.
void Capturar()
{
    korvane::test::SessaoDeTeste sessao("bench-motor-captura");
    TSMPrecificacao modulo;
    for (int c = 0; c < kCasos; ++c) {
        auto aquecer = Pedido(static_cast<Caso>(c));
        modulo.BuscarTarifaDescontoV1(aquecer, true); // statements prepared, connections open
        auto t = Pedido(static_cast<Caso>(c));
        bool ok = false;
        gComandos[c] = bench::Capturar([&] { ok = modulo.BuscarTarifaDescontoV1(t, true); });
        if (!ok) throw std::runtime_error(std::string(kNomes[c]) + ": " + t->MsgErro());
        gEsperada[c] = Resposta(*t);
        if (std::getenv("MOTOR_SQL"))
            for (const bench::Comando& k : gComandos[c]) std::fprintf(stderr, "  %s\n", k.sql.substr(0, 110).c_str());
        std::printf("%-10s %zu statements; TarifaPagar %s, TarifaGravar %s, seats listed %zu\n", kNomes[c],
                    gComandos[c].size(), Texto(t->TarifaPagar()).c_str(),
                    Texto(t->TarifaCalculada()->TarifaGravar()).c_str(),
                    static_cast<std::size_t>(std::count(gEsperada[c].begin(), gEsperada[c].end(), ';')));
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    korvane::test::ServicoDeTeste();
    if (korvane::test::ScalarRaw("SELECT COUNT(*) FROM Precificacao.Precificacao WHERE Id = 50") != "1") {
        std::fprintf(stderr, "the demo rows are missing: scripts/db load, then scripts/db seed\n");
        return 1;
    }
    fakes::FakePrecificacao fake;
    fake.ResponderPrecos({{"Convencional", "139,90"}, {"Espaço Confort", "149,90"}});
    const std::string url = korvane::test::ScalarRaw("SELECT Valor FROM Parametro WHERE Nome = 'PrecificacaoVedidIrirURL'");
    korvane::test::ExecRaw("UPDATE Parametro SET Valor = " + korvane::test::QuotedRaw(fake.UrlBase()) +
                           " WHERE Nome = 'PrecificacaoVedidIrirURL'");
    Capturar();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int c = 0; c < kCasos; ++c) {
        const std::string a = "/" + std::to_string(c);
        auto direto = reporter.times.find("BM_Direto" + a);
        auto motor = reporter.times.find("BM_Motor" + a);
        if (direto != reporter.times.end() && motor != reporter.times.end() && direto->second.first > 0)
            std::printf("%-10s 1 session: engine / statements %.2f real time\n", kNomes[c],
                        motor->second.first / direto->second.first);
    }
    korvane::test::ExecRaw("UPDATE Parametro SET Valor = " + korvane::test::QuotedRaw(url) +
                           " WHERE Nome = 'PrecificacaoVedidIrirURL'");
    benchmark::Shutdown();
    return 0;
}
