// Application start-up to ModulesInitialized over manifests of stub modules that start at once:
// 23 links (the size of the system's manifest), 230 and 1,000, in one run. Each block of 23
// links has the dependency graph of the system's manifest; the four core services come from
// the same four links in every block.

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/startup/BenchStubs.h"
#include "core/App.h"
#include "core/ILogger.h"
#include "platform/log/Log.h"
#include "tests/support/stubs/StubModules.h"

namespace {

using Brevanto::Core::App;
using Brevanto::Core::ModuleLink;
using Test::Stubs::StubSettings;

class BenchApp : public App<BenchApp> {};

class QuietLogger : public Brevanto::Core::ILogger {
public:
    void Log(std::string_view) override {}
    void LogError(std::string_view) override {}
    void LogWarning(std::string_view) override {}
    void LogException(const std::exception_ptr&) override {}
};

constexpr int kStubTypes = Bench::STUB_BLOCK * Bench::STUB_BLOCKS;

// The rows of the system's manifest: -1..-4 name the core services (timer, serializator,
// clock, localization); 0.. a row of the same block.
struct Row {
    int core;                    // the core service of the row, or 0
    std::vector<int> dependsOn;  // rows (1-based) of the block, or -1..-4 for core services
};
const std::array<Row, 23> kRows = {{
    {0, {4, 5, 3}},  // progress
    {0, {20, 6}},    // auth
    {0, {4}},        // wallet
    {0, {2}},        // script
    {0, {2, -2}},    // cloudConfig
    {0, {22, -4}},   // privacy
    {0, {}},         // ads
    {0, {}},         // analytics
    {0, {}},         // notifications
    {0, {}},         // installReferrer
    {0, {}},         // rateUs
    {0, {}},         // offerWall
    {0, {5, 4}},     // offerWallReceiver
    {0, {}},         // adsLogger
    {0, {4, 5}},     // customOfferWall
    {-2, {}},        // serializator
    {0, {}},         // resourcesManager
    {-4, {20, -2}},  // local
    {-3, {}},        // serverTime
    {0, {}},         // net
    {0, {}},         // routines
    {0, {17}},       // windowsManager
    {-1, {}},        // timer
}};

int CoreIndex(int core) {
    switch (core) {
        case -1:
            return Test::Stubs::CORE_TIMER;
        case -2:
            return Test::Stubs::CORE_SERIALIZATOR;
        case -3:
            return Test::Stubs::CORE_SERVER_TIME;
        default:
            return Test::Stubs::CORE_LOCALIZATION;
    }
}

struct Scenario {
    Test::Stubs::StubWorld world;
    std::unique_ptr<Test::Stubs::StubManifest> manifest;
};

// A manifest of `links` links made of blocks of the system's rows.
std::unique_ptr<Scenario> MakeScenario(int links) {
    auto scenario = std::make_unique<Scenario>();
    scenario->world.SetRecording(false);
    std::vector<ModuleLink> manifestLinks;
    int nextStub = 0;
    for (int block = 0; static_cast<int>(manifestLinks.size()) < links; ++block) {
        std::array<int, 24> stubOfRow{};
        for (int r = 0; r < 23; ++r)
            stubOfRow[r + 1] = kRows[r].core != 0 ? CoreIndex(kRows[r].core) : nextStub++;
        if (nextStub > kStubTypes) throw std::logic_error("Not enough stub types");
        for (int r = 0; r < 23 && static_cast<int>(manifestLinks.size()) < links; ++r) {
            StubSettings settings;
            for (int dependency : kRows[r].dependsOn) {
                settings.dependsOn.push_back(dependency < 0 ? CoreIndex(dependency) : stubOfRow[dependency]);
            }
            scenario->world.Define(stubOfRow[r + 1], settings);
            manifestLinks.push_back(Test::Stubs::StubLink(stubOfRow[r + 1]));
        }
    }
    scenario->manifest = std::make_unique<Test::Stubs::StubManifest>(std::move(manifestLinks));
    return scenario;
}

void StartUp(benchmark::State& state) {
    static const bool registered = [] {
        auto& registry = Engine::Reflect::Registry::Global();
        Test::Stubs::RegisterKitTypes(registry);
        Bench::RegisterStubBlock<0>(registry);
        Bench::RegisterStubBlock<1>(registry);
        Bench::RegisterStubBlock<2>(registry);
        Bench::RegisterStubBlock<3>(registry);
        Bench::RegisterStubBlock<4>(registry);
        Bench::RegisterStubBlock<5>(registry);
        Bench::RegisterStubBlock<6>(registry);
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)registered;
    const int links = static_cast<int>(state.range(0));
    auto scenario = MakeScenario(links);
    QuietLogger logger;
    for (auto _ : state) {
        auto ready = BenchApp::Create(nullptr, &logger, scenario->manifest.get(), false);
        if (!App<>::Initialized()) {
            state.SkipWithError("start-up did not finish");
            break;
        }
        benchmark::DoNotOptimize(ready);
        state.PauseTiming();
        BenchApp::Unload();
        state.ResumeTiming();
    }
    BenchApp::Unload();
    state.SetComplexityN(links);
    state.counters["links"] = links;
}

}  // namespace

BENCHMARK(StartUp)->Arg(23)->Arg(230)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
