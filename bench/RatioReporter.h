#pragma once
// Console output of a benchmark program that also keeps each benchmark's real and CPU time (the median
// of its repetitions when it repeats), so that main() can print the ratios between them: by function
// name, and by full name ("BM_X/1") for a benchmark with arguments; a run on several threads only by name and thread count ("BM_X/threads:16").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::pair<double, double>> times; // real, CPU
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
                if (r.threads > 1) {
                    times[r.run_name.function_name + "/threads:" + std::to_string(r.threads)] = t;
                    continue;
                }
                times[r.run_name.function_name] = t;
                if (!r.run_name.args.empty()) times[r.run_name.function_name + "/" + r.run_name.args] = t;
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Prints the ratio of `chamada` to `direto` for one caller, and the share of `direto`'s throughput that
// `chamada` keeps with `sessoes` threads (each threaded time is one thread's wall time per iteration, so
// throughput is its inverse); `alvoUm` and `alvoJuntos` are the targets shown beside them.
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

// Prints each named benchmark's real time per call, alone and with `sessoes` threads, where it ran.
inline void ImprimirTempos(const RatioReporter& r, const std::vector<std::string>& nomes, int sessoes)
{
    for (const std::string& nome : nomes)
        for (const std::string sufixo : {std::string(), "/threads:" + std::to_string(sessoes)}) {
            auto it = r.times.find(nome + sufixo);
            if (it != r.times.end()) std::printf("%s%s: %.1f us a call\n", nome.c_str(), sufixo.c_str(), it->second.first);
        }
}
