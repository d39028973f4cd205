// The cost of raising a validation message, at a few depths of calls below the benchmark's own
// frames, constructed alone and thrown and caught:
//   - "refusal": an exception of the runtime raised outside any trace scope, as a refused call of the
//     business code raises it (no call stack taken);
//   - "plain": a std::runtime_error with the same message, what an exception cost before the runtime's
//     exceptions took call stacks;
//   - "traced": an exception of the runtime raised inside an rtl::ExceptionTraceScope, as the
//     infrastructure errors that the service log prints with their stack are, and as every exception of
//     the runtime was raised before the stack was taken only inside a scope.
// Formatting the trace (names looked up) is measured too, as the service log pays it. The program ends
// with the ratios of the refusal and of the traced exception to the plain one.
#include "bench/RatioReporter.h"
#include "platform/rtl/Exceptions.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

const std::string kMensagem = "Poltrona indisponível para a viagem selecionada.";

template <class E> [[gnu::noinline]] void Construir(int profundidade)
{
    if (profundidade > 0) {
        Construir<E>(profundidade - 1);
        benchmark::ClobberMemory(); // not a tail call: every level keeps its frame
        return;
    }
    E e(kMensagem);
    benchmark::DoNotOptimize(e);
}

template <class E> [[gnu::noinline]] void Levantar(int profundidade)
{
    if (profundidade > 0) {
        Levantar<E>(profundidade - 1);
        benchmark::ClobberMemory();
        return;
    }
    throw E(kMensagem);
}

// The trace scope of the "traced" variants, open around the whole measurement.
struct Escopo {
    explicit Escopo(bool rastrear)
    {
        if (rastrear) scope.emplace();
    }
    std::optional<rtl::ExceptionTraceScope> scope;
};

template <class E, bool Rastrear> void BM_Construir(benchmark::State& state)
{
    const int profundidade = static_cast<int>(state.range(0));
    Escopo escopo(Rastrear);
    for (auto _ : state) Construir<E>(profundidade);
}

template <class E, bool Rastrear> void BM_LevantarECapturar(benchmark::State& state)
{
    const int profundidade = static_cast<int>(state.range(0));
    Escopo escopo(Rastrear);
    for (auto _ : state) {
        try {
            Levantar<E>(profundidade);
        } catch (const std::exception& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}

void BM_FormatarPilha(benchmark::State& state)
{
    rtl::ExceptionTraceScope escopo;
    for (auto _ : state) {
        try {
            Levantar<rtl::Exception>(static_cast<int>(state.range(0)));
        } catch (const rtl::Exception& e) {
            benchmark::DoNotOptimize(e.StackTrace().ToString());
        }
    }
}

void Registrar(const char* nome, void (*f)(benchmark::State&))
{
    benchmark::RegisterBenchmark(nome, f)->Arg(0)->Arg(10)->Arg(40);
}

} // namespace

int main(int argc, char** argv)
{
    Registrar("Construir/refusal", BM_Construir<rtl::Exception, false>);
    Registrar("Construir/plain", BM_Construir<std::runtime_error, false>);
    Registrar("Construir/traced", BM_Construir<rtl::Exception, true>);
    Registrar("LevantarECapturar/refusal", BM_LevantarECapturar<rtl::Exception, false>);
    Registrar("LevantarECapturar/plain", BM_LevantarECapturar<std::runtime_error, false>);
    Registrar("LevantarECapturar/traced", BM_LevantarECapturar<rtl::Exception, true>);
    benchmark::RegisterBenchmark("FormatarPilha", BM_FormatarPilha)->Arg(10);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter r;
    benchmark::RunSpecifiedBenchmarks(&r);
    for (const char* medida : {"Construir", "LevantarECapturar"})
        for (const char* profundidade : {"0", "10", "40"}) {
            const std::string base = std::string(medida) + "/";
            const double plain = r.Tempo(base + "plain/" + profundidade);
            const double refusal = r.Tempo(base + "refusal/" + profundidade);
            const double traced = r.Tempo(base + "traced/" + profundidade);
            if (plain > 0 && refusal > 0 && traced > 0)
                std::printf("%s, %s frames deep: refusal / plain = %.2f, traced / plain = %.1f\n", medida, profundidade,
                            refusal / plain, traced / plain);
        }
    benchmark::Shutdown();
}
