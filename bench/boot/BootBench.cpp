// Start-up of the whole game: runs the built paintball binary with
//   --headless --exit-after-init --accept-privacy-policy --data-dir <temp dir>
// again and again, and reads the time the game reports from its own process start to the end
// of the SDK's start-up. "first" runs start in an empty data folder each time (new player, new
// back-end data file); "warm" runs share one folder that a first run has already filled (the
// consent, the player and the back-end's state are kept). Each run is one repetition; the
// aggregates give the median, min and max. The spawn-to-exit wall time rides along as a counter.
// The game's figure counts from the process start time the kernel keeps in clock ticks (10 ms
// here), so it reads 0 to 10 ms high; beside it the bench prints its own spawn-to-line time, from
// just before the spawn to the moment the game's start-up line reaches the pipe (the game prints
// and flushes it in the frame the start-up ends).
//
// The anchor, run in the same sitting: the same binary asked for its --help, which pays what any
// run of the program pays (loading and relocating it and its libraries, static initialisers,
// reading the flags) and starts nothing. Spawn-to-exit wall times of first and warm runs are
// printed as ratios to it, so a loaded machine shows as a slow anchor rather than a slow game.
//
// Goal: median under 50 ms, for first and warm runs.
//
//   bench_boot [--app=PATH] [--runs=N] [benchmark flags]

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double GOAL_MEDIAN_MS = 50.0;
constexpr const char* TIME_LINE = "Start-up time: ";

#ifdef PAINTBALL_BINARY
std::string appPath = PAINTBALL_BINARY;
#else
std::string appPath = "paintball";
#endif
int runs = 15;
fs::path scratch;

struct Run {
    bool ok = false;
    double reportedMs = 0;  // the game's own figure
    double wallMs = 0;      // spawn to exit, seen from here
    double lineMs = -1;     // spawn to the start-up line, seen from here
    std::string why;
};

// One run of the game with `args`; with `startUp` it must report a successful start-up.
Run Spawn(std::vector<std::string> args, bool startUp) {
    Run run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        run.why = "pipe failed";
        return run;
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, appPath.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        run.why = "cannot start " + appPath;
        return run;
    }
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        out.append(buffer, static_cast<std::size_t>(n));
        if (run.lineMs < 0 && out.find(TIME_LINE) != std::string::npos)
            run.lineMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (!startUp) {
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!run.ok) run.why = appPath + " --help failed (exit status " + std::to_string(status) + ")";
        return run;
    }
    const std::size_t at = out.find(TIME_LINE);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
        run.why =
            "the game did not report a successful start-up (exit status " + std::to_string(status) + ")";
        return run;
    }
    run.reportedMs = std::strtod(out.c_str() + at + std::string(TIME_LINE).size(), nullptr);
    run.ok = true;
    return run;
}

// One headless start-up in `dataDir`.
Run Boot(const fs::path& dataDir) {
    // The player consents at launch: without it a headless start-up does not log in.
    return Spawn({appPath, "--headless", "--exit-after-init", "--accept-privacy-policy", "--data-dir",
                  dataDir.string()},
                 true);
}

std::vector<double> firstTimes, firstWalls, firstLines;
std::vector<double> warmTimes, warmWalls, warmLines;
std::vector<double> anchorWalls;

void Record(benchmark::State& state, const Run& run, std::vector<double>& times, std::vector<double>& walls,
            std::vector<double>& lines) {
    if (!run.ok) {
        state.SkipWithError(run.why.c_str());
        return;
    }
    state.SetIterationTime(run.reportedMs / 1000.0);
    state.counters["wall_ms"] = run.wallMs;
    times.push_back(run.reportedMs);
    walls.push_back(run.wallMs);
    if (run.lineMs >= 0) lines.push_back(run.lineMs);
}

void BM_AnchorHelp(benchmark::State& state) {
    for (auto _ : state) {
        const Run run = Spawn({appPath, "--help"}, false);
        if (!run.ok) {
            state.SkipWithError(run.why.c_str());
            return;
        }
        state.SetIterationTime(run.wallMs / 1000.0);
        anchorWalls.push_back(run.wallMs);
    }
}

void BM_BootFirst(benchmark::State& state) {
    static int count = 0;
    for (auto _ : state) {
        const fs::path dir = scratch / ("first-" + std::to_string(count++));
        fs::remove_all(dir);
        Record(state, Boot(dir), firstTimes, firstWalls, firstLines);
        fs::remove_all(dir);
    }
}

void BM_BootWarm(benchmark::State& state) {
    const fs::path dir = scratch / "warm";
    static bool warmed = false;
    if (!warmed) {
        fs::remove_all(dir);
        const Run first = Boot(dir);  // fills the folder; not counted
        if (!first.ok) {
            for (auto _ : state) state.SkipWithError(first.why.c_str());
            return;
        }
        warmed = true;
    }
    for (auto _ : state) Record(state, Boot(dir), warmTimes, warmWalls, warmLines);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void Summarise(const char* name, const std::vector<double>& times) {
    if (times.empty()) {
        std::printf("%-6s no successful runs\n", name);
        return;
    }
    const double median = Median(times);
    std::printf("%-6s runs %zu  median %.1f ms  min %.1f ms  max %.1f ms  goal: median under %.0f ms: %s\n",
                name, times.size(), median, *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), GOAL_MEDIAN_MS,
                median < GOAL_MEDIAN_MS ? "met" : "NOT met");
}

void SummariseLine(const char* name, const std::vector<double>& lines) {
    if (lines.empty()) return;
    std::printf("%-6s spawn to the start-up line: median %.1f ms  min %.1f ms  max %.1f ms\n", name,
                Median(lines), *std::min_element(lines.begin(), lines.end()),
                *std::max_element(lines.begin(), lines.end()));
}

void SummariseWall(const char* name, const std::vector<double>& walls) {
    if (walls.empty() || anchorWalls.empty()) return;
    const double anchor = Median(anchorWalls);
    std::printf("%-6s wall median %.1f ms = %.2f x the anchor's %.1f ms (%s --help)\n", name, Median(walls),
                Median(walls) / anchor, anchor, fs::path(appPath).filename().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // Our own flags first; the rest go to the benchmark library.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--app=", 0) == 0) {
            appPath = arg.substr(6);
        } else if (arg.rfind("--runs=", 0) == 0) {
            runs = std::max(1, std::atoi(arg.c_str() + 7));
        } else {
            rest.push_back(argv[i]);
        }
    }
    scratch = fs::temp_directory_path() / ("bench-boot-" + std::to_string(getpid()));
    fs::create_directories(scratch);

    for (auto* bench : {benchmark::RegisterBenchmark("BM_AnchorHelp", BM_AnchorHelp),
                        benchmark::RegisterBenchmark("BM_BootFirst", BM_BootFirst),
                        benchmark::RegisterBenchmark("BM_BootWarm", BM_BootWarm)}) {
        bench->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(runs)
            ->ComputeStatistics(
                "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
            ->ComputeStatistics(
                "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
            ->ReportAggregatesOnly(true);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nStart-up time reported by the game (process start to the SDK's start-up success):\n");
    Summarise("first", firstTimes);
    Summarise("warm", warmTimes);
    std::printf("\nSeen from here, without the kernel's clock-tick rounding of the process start:\n");
    SummariseLine("first", firstLines);
    SummariseLine("warm", warmLines);
    std::printf("\nSpawn to exit, against the anchor run in this sitting:\n");
    SummariseWall("first", firstWalls);
    SummariseWall("warm", warmWalls);
    fs::remove_all(scratch);
    return 0;
}
