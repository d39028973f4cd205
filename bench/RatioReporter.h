#pragma once
// Console output of a benchmark program that also keeps each benchmark's real and CPU time, so that
// main() can print the ratios between them: by function name, and by full name ("BM_X/1") for a
// benchmark with arguments; a run on several threads only by name and thread count ("BM_X/threads:16").
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::pair<double, double>> times; // real, CPU
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean") {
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
