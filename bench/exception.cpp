// The cost of raising a validation message: an exception of the runtime (which takes the call stack
// of its raising point, addresses only) against the same exception without the stack (a plain
// std::runtime_error with the same message), constructed, and thrown and caught, at a few depths of
// calls below the benchmark's own frames. Formatting the trace (names looked up) is measured once
// per iteration too, as the service log pays it.
#include "platform/rtl/Exceptions.h"

#include <benchmark/benchmark.h>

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

template <class E> void BM_Construir(benchmark::State& state)
{
    const int profundidade = static_cast<int>(state.range(0));
    for (auto _ : state) Construir<E>(profundidade);
}

template <class E> void BM_LevantarECapturar(benchmark::State& state)
{
    const int profundidade = static_cast<int>(state.range(0));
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
    for (auto _ : state) {
        try {
            Levantar<rtl::Exception>(static_cast<int>(state.range(0)));
        } catch (const rtl::Exception& e) {
            benchmark::DoNotOptimize(e.StackTrace().ToString());
        }
    }
}

} // namespace

BENCHMARK_TEMPLATE(BM_Construir, rtl::Exception)->Arg(0)->Arg(10)->Arg(40);
BENCHMARK_TEMPLATE(BM_Construir, std::runtime_error)->Arg(0)->Arg(10)->Arg(40);
BENCHMARK_TEMPLATE(BM_LevantarECapturar, rtl::Exception)->Arg(0)->Arg(10)->Arg(40);
BENCHMARK_TEMPLATE(BM_LevantarECapturar, std::runtime_error)->Arg(0)->Arg(10)->Arg(40);
BENCHMARK(BM_FormatarPilha)->Arg(10);

BENCHMARK_MAIN();
