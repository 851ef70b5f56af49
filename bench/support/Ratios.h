#pragma once
// Runs the registered benchmarks with the console reporter and then prints how each measured
// benchmark compares with its anchor from the same run: the ratio of their real times per
// iteration (the median over repetitions when there are several), and whether it meets its goal.

#include <string>
#include <vector>

namespace BenchSupport {

struct RatioGoal {
    std::string subject;  // benchmark name, e.g. "BM_FrameUpdates"
    std::string anchor;   // the benchmark it is compared with
    double goal = 1.0;    // subject / anchor must not exceed this ...
    bool faster = false;  // ... or, when set, anchor / subject must reach it ("N times as fast")
};

// How each benchmark runs when the command line does not say (--benchmark_repetitions): a shared
// machine changes speed from one second to the next, so a ratio is best taken between medians of
// repetitions run in an order shuffled among the others.
struct Repeats {
    int repetitions = 0;    // 0: once, as the library does
    double minSeconds = 0;  // 0: the library's own minimum time per repetition
};

// Parses the benchmark flags, runs every benchmark and prints the ratios. Answers 0, or 1 when
// the flags are bad.
int RunWithRatios(int argc, char** argv, const std::vector<RatioGoal>& goals, Repeats byDefault = {});

}  // namespace BenchSupport
