#include "bench/support/Ratios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace BenchSupport {
namespace {

// The console output as usual, keeping each run's real time per iteration by benchmark name.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> times;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

int RunWithRatios(int argc, char** argv, const std::vector<RatioGoal>& goals, Repeats byDefault) {
    std::vector<std::string> added;
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("--benchmark_repetitions")) repetitionsGiven = true;
    if (!repetitionsGiven && byDefault.repetitions > 1) {
        added.push_back("--benchmark_repetitions=" + std::to_string(byDefault.repetitions));
        added.push_back("--benchmark_enable_random_interleaving=true");
        if (byDefault.minSeconds > 0)
            added.push_back("--benchmark_min_time=" + std::to_string(byDefault.minSeconds));
    }
    std::vector<char*> args(argv, argv + argc);
    for (std::string& flag : added) args.push_back(flag.data());
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios (real time per iteration, same run%s):\n",
                reporter.times.empty() ? "; nothing ran" : "");
    for (const RatioGoal& goal : goals) {
        const auto subject = reporter.times.find(goal.subject);
        const auto anchor = reporter.times.find(goal.anchor);
        if (subject == reporter.times.end() || anchor == reporter.times.end()) {
            std::printf("  %s vs %s: not run\n", goal.subject.c_str(), goal.anchor.c_str());
            continue;
        }
        const double s = Median(subject->second);
        const double a = Median(anchor->second);
        if (goal.faster) {
            const double speedUp = s > 0 ? a / s : 0.0;
            std::printf("  %s is %.2fx as fast as %s  goal: %.1fx or more: %s\n", goal.subject.c_str(),
                        speedUp, goal.anchor.c_str(), goal.goal, speedUp >= goal.goal ? "met" : "NOT met");
        } else {
            const double ratio = a > 0 ? s / a : 0.0;
            std::printf("  %s / %s = %.2f  goal: %.2f or less: %s\n", goal.subject.c_str(),
                        goal.anchor.c_str(), ratio, goal.goal, ratio <= goal.goal ? "met" : "NOT met");
        }
    }
    return 0;
}

}  // namespace BenchSupport
