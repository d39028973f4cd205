#pragma once
// Console output of a benchmark program that also keeps each benchmark's real and CPU time (the median
// of its repetitions when it repeats), so that main() can print the ratios between them: by function
// name, and by full name ("BM_X/1") for a benchmark with arguments; a run on several threads only by name and thread count ("BM_X/threads:16").
//
// A benchmark's real time is the wall time of its run over its iterations: with several threads that
// is the inverse of the throughput, not the time of a call. A benchmark that loops over
// bench::Chamadas(state, "BM_X") instead of state has each iteration timed on its own (a record per
// thread, merged when the thread's loop ends), and the reporter keeps the per-call p50/p99 and the
// calls a second of its run apart (ImprimirTempos prints them).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace bench {

namespace detail {
// The iterations' times of each run: by the name given, the threads and the iterations of a thread
// (each trial run of a benchmark has its own count; the reported run is found by its count).
struct Iteracoes {
    std::vector<double> us;
    std::chrono::steady_clock::time_point inicio = std::chrono::steady_clock::time_point::max(), fim{};
};
inline std::mutex gIteracoesMutex;
inline std::map<std::tuple<std::string, int, long long>, Iteracoes> gIteracoes;
} // namespace detail

// `for (auto _ : bench::Chamadas(state, "BM_X"))`: the loop of `state`, each iteration timed.
class Chamadas {
public:
    using Clock = std::chrono::steady_clock;
    Chamadas(benchmark::State& state, std::string nome) : state_(state), nome_(std::move(nome))
    {
        us_.reserve(static_cast<std::size_t>(std::min<benchmark::IterationCount>(state.max_iterations, 1 << 20)));
    }
    ~Chamadas()
    {
        if (us_.empty()) return;
        std::lock_guard<std::mutex> lock(detail::gIteracoesMutex);
        auto& it = detail::gIteracoes[{nome_, state_.threads(), static_cast<long long>(state_.max_iterations)}];
        it.us.insert(it.us.end(), us_.begin(), us_.end());
        it.inicio = std::min(it.inicio, inicio_);
        it.fim = std::max(it.fim, fim_);
    }
    Chamadas(const Chamadas&) = delete;
    Chamadas& operator=(const Chamadas&) = delete;

    class Iterador {
    public:
        Iterador(Chamadas* c, benchmark::State::StateIterator it) : c_(c), it_(it) {}
        auto operator*() const { return *it_; }
        Iterador& operator++()
        {
            ++it_;
            return *this;
        }
        // Called before each iteration and once after the last: the time between two calls is one
        // iteration's (the state's own bookkeeping left out).
        bool operator!=(const Iterador& fim)
        {
            const auto agora = Clock::now();
            if (c_->comecou_) c_->us_.push_back(std::chrono::duration<double, std::micro>(agora - c_->t_).count());
            else c_->inicio_ = agora;
            const bool mais = it_ != fim.it_;
            c_->t_ = Clock::now();
            c_->comecou_ = true;
            if (!mais) c_->fim_ = agora;
            return mais;
        }

    private:
        Chamadas* c_;
        benchmark::State::StateIterator it_;
    };
    Iterador begin() { return {this, state_.begin()}; }
    Iterador end() { return {this, state_.end()}; }

private:
    benchmark::State& state_;
    std::string nome_;
    std::vector<double> us_;
    bool comecou_ = false;
    Clock::time_point t_{}, inicio_{}, fim_{};
};

// Per-call figures of a run timed by Chamadas.
struct PorChamada {
    double p50 = 0, p99 = 0, porSegundo = 0; // µs, µs, calls a second over the run's wall time
};

} // namespace bench

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::pair<double, double>> times; // real, CPU
    // By the same names, for the runs timed by bench::Chamadas (the last run of each name).
    std::map<std::string, bench::PorChamada> porChamada;
    std::map<std::string, benchmark::TimeUnit> unidades; // the unit of each time above
    const char* Unidade(const std::string& nome) const
    {
        auto it = unidades.find(nome);
        return benchmark::GetTimeUnitString(it == unidades.end() ? benchmark::kNanosecond : it->second);
    }
    // The real time of a benchmark by the names above; 0 when it did not run.
    double Tempo(const std::string& nome) const
    {
        auto it = times.find(nome);
        return it == times.end() ? 0.0 : it->second.first;
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median") {
                const std::pair<double, double> t{r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
                const auto c = Iteracoes(r);
                if (r.threads > 1) {
                    const std::string nome = r.run_name.function_name + "/threads:" + std::to_string(r.threads);
                    times[nome] = t;
                    unidades[nome] = r.time_unit;
                    if (c) porChamada[nome] = *c;
                    continue;
                }
                times[r.run_name.function_name] = t;
                unidades[r.run_name.function_name] = r.time_unit;
                if (c) porChamada[r.run_name.function_name] = *c;
                if (!r.run_name.args.empty()) {
                    times[r.run_name.function_name + "/" + r.run_name.args] = t;
                    unidades[r.run_name.function_name + "/" + r.run_name.args] = r.time_unit;
                    if (c) porChamada[r.run_name.function_name + "/" + r.run_name.args] = *c;
                }
            }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    // The iterations a run timed by bench::Chamadas recorded, under its function name or its full name
    // with arguments; none for another run or an aggregate.
    static std::optional<bench::PorChamada> Iteracoes(const Run& r)
    {
        if (r.run_type != Run::RT_Iteration || r.threads < 1) return std::nullopt;
        const long long porThread = static_cast<long long>(r.iterations) / r.threads;
        std::lock_guard<std::mutex> lock(bench::detail::gIteracoesMutex);
        for (const std::string& nome : {r.run_name.function_name + "/" + r.run_name.args, r.run_name.function_name}) {
            auto it = bench::detail::gIteracoes.find({nome, r.threads, porThread});
            if (it == bench::detail::gIteracoes.end() || it->second.us.empty()) continue;
            std::vector<double>& us = it->second.us;
            auto percentil = [&](double p) {
                const auto k = static_cast<std::size_t>(p * static_cast<double>(us.size() - 1));
                std::nth_element(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(k), us.end());
                return us[k];
            };
            const double s = std::chrono::duration<double>(it->second.fim - it->second.inicio).count();
            return bench::PorChamada{percentil(0.50), percentil(0.99),
                                     s > 0 ? static_cast<double>(us.size()) / s : 0.0};
        }
        return std::nullopt;
    }
};

// Prints the ratio of `chamada` to `direto` for one caller, and the share of `direto`'s throughput that
// `chamada` keeps with `sessoes` threads (a threaded real time is the run's wall time over all its
// iterations, the inverse of its throughput); `alvoUm` and `alvoJuntos` are the targets shown beside them.
inline void ImprimirRazoes(const RatioReporter& r, const std::string& direto, const std::string& chamada, int sessoes,
                           double alvoUm, int alvoJuntos)
{
    auto tempo = [&](const std::string& nome) { return r.Tempo(nome); };
    const double d = tempo(direto), c = tempo(chamada);
    if (d > 0 && c > 0)
        std::printf("one call: %s / %s = %.2f (at most %.1f)\n", chamada.c_str(), direto.c_str(), c / d, alvoUm);
    const std::string juntos = "/threads:" + std::to_string(sessoes);
    const double dj = tempo(direto + juntos), cj = tempo(chamada + juntos);
    if (dj > 0 && cj > 0)
        std::printf("%d sessions at once: throughput of %s / %s = %.0f%% (at least %d%%)\n", sessoes, chamada.c_str(),
                    direto.c_str(), 100.0 * dj / cj, alvoJuntos);
}

// Prints each named benchmark's figures, alone and with `sessoes` threads, where it ran: the per-call
// p50/p99 and calls a second of a run timed by bench::Chamadas; otherwise, alone, its real time a call,
// and with threads only its calls a second (its wall time over its iterations is no call's time).
inline void ImprimirTempos(const RatioReporter& r, const std::vector<std::string>& nomes, int sessoes)
{
    for (const std::string& nome : nomes)
        for (const std::string sufixo : {std::string(), "/threads:" + std::to_string(sessoes)}) {
            auto it = r.times.find(nome + sufixo);
            if (it == r.times.end()) continue;
            if (auto c = r.porChamada.find(nome + sufixo); c != r.porChamada.end())
                std::printf("%s%s: p50 %.1f us, p99 %.1f us a call; %.1f calls/s\n", nome.c_str(), sufixo.c_str(),
                            c->second.p50, c->second.p99, c->second.porSegundo);
            else if (sufixo.empty())
                std::printf("%s: %.1f %s a call\n", nome.c_str(), it->second.first, r.Unidade(nome));
            else
                std::printf("%s%s: %.1f %s of wall time over all iterations (no per-call time recorded)\n",
                            nome.c_str(), sufixo.c_str(), it->second.first, r.Unidade(nome + sufixo));
        }
}
