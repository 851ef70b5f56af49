// Per-frame cost of the engine's dispatch: 10,000 enabled behaviours with Update and 1,000
// running routines, against a plain loop of virtual calls over the same objects, in one run.
// Heap allocations are counted through a replaced global operator new and reported per frame
// ("allocs/frame"); the goal is none in steady state. Goal: each frame within 1.2x of its plain
// loop (the ratios are printed at the end).

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCount.h"
#include "bench/support/Ratios.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runner.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace {

constexpr int BEHAVIOURS = 10000;
constexpr int ROUTINES = 1000;

class Spinner : public Engine::Behaviour {
public:
    void Update() override { angle += 1.5f; }
    float angle = 0.0f;
};

Engine::Routine Ticker(long long& ticks) {
    for (;;) {
        ++ticks;
        co_await Engine::NextFrame{};
    }
}

// Builds the world once per benchmark: objects, behaviours and routines, warmed up so that
// every list has reached its size before timing starts.
struct Scene {
    explicit Scene(int count) : routines(count) {
        Engine::Log::SetConsoleEnabled(false);
        Engine::World::Reset();
        Engine::RunnerOptions options;
        options.clock = Engine::ClockMode::Manual;
        runner = std::make_unique<Engine::Runner>(options);
        spinners.reserve(BEHAVIOURS);
        for (int i = 0; i < BEHAVIOURS; ++i) {
            Engine::GameObject* go = Engine::GameObject::Create("spinner");
            spinners.push_back(go->AddComponent<Spinner>());
        }
        for (int i = 0; i < count; ++i) spinners[static_cast<std::size_t>(i)]->StartRoutine(Ticker(ticks));
        runner->Step();
        runner->Step();
    }
    ~Scene() {
        runner.reset();
        Engine::World::Reset();
    }
    int routines = 0;
    std::unique_ptr<Engine::Runner> runner;
    std::vector<Engine::Behaviour*> spinners;
    long long ticks = 0;
};

// A frame and its plain loop run over one scene, built once for both: the heap layout of
// 10,000 objects moves either loop's speed by more than the margin measured, so two scenes
// built alike still differ. Rebuilt only when a benchmark asks for another routine count.
std::unique_ptr<Scene> g_scene;

Scene& SceneWith(int routines) {
    if (!g_scene || g_scene->routines != routines) {
        g_scene.reset();
        g_scene = std::make_unique<Scene>(routines);
    }
    return *g_scene;
}

void ReportAllocations(benchmark::State& state, long long before) {
    long long allocations = static_cast<long long>(BenchSupport::Allocations()) - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    Scene& scene = SceneWith(0);
    long long before = static_cast<long long>(BenchSupport::Allocations());
    for (auto _ : state) {
        for (Engine::Behaviour* b : scene.spinners) b->Update();
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * BEHAVIOURS);
}

void BM_FrameUpdates(benchmark::State& state) {
    Scene& scene = SceneWith(0);
    long long before = static_cast<long long>(BenchSupport::Allocations());
    for (auto _ : state) scene.runner->Step();
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * BEHAVIOURS);
}

// The plain counterpart of a frame with routines: the same Update calls, plus one call per
// routine standing for its step and the step's own work, the routines' shared counter bumped
// in memory (its address is held by the routines, so it cannot live in a register). It runs
// over the routines' scene (they are not stepped here).
void BM_PlainVirtualLoopWithRoutineSteps(benchmark::State& state) {
    Scene& scene = SceneWith(ROUTINES);
    long long& ticks = scene.ticks;
    long long before = static_cast<long long>(BenchSupport::Allocations());
    for (auto _ : state) {
        for (Engine::Behaviour* b : scene.spinners) b->Update();
        for (int i = 0; i < ROUTINES; ++i) {
            scene.spinners[static_cast<std::size_t>(i)]->Update();
            ++ticks;
        }
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * (BEHAVIOURS + ROUTINES));
}

void BM_FrameUpdatesAndRoutines(benchmark::State& state) {
    Scene& scene = SceneWith(ROUTINES);
    long long before = static_cast<long long>(BenchSupport::Allocations());
    long long ticksBefore = scene.ticks;
    for (auto _ : state) scene.runner->Step();
    ReportAllocations(state, before);
    state.counters["steps/frame"] = benchmark::Counter(static_cast<double>(scene.ticks - ticksBefore) /
                                                       static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * (BEHAVIOURS + ROUTINES));
}

BENCHMARK(BM_PlainVirtualLoop);
BENCHMARK(BM_FrameUpdates);
BENCHMARK(BM_PlainVirtualLoopWithRoutineSteps);
BENCHMARK(BM_FrameUpdatesAndRoutines);

}  // namespace

int main(int argc, char** argv) {
    // One shot of each benchmark swings by 15% from run to run on a shared machine, more than the
    // margin measured: by default each runs nine times for at least 0.2 s.
    const int status = BenchSupport::RunWithRatios(
        argc, argv,
        {{"BM_FrameUpdates", "BM_PlainVirtualLoop", 1.2},
         {"BM_FrameUpdatesAndRoutines", "BM_PlainVirtualLoopWithRoutineSteps", 1.2}},
        {9, 0.2});
    g_scene.reset();
    return status;
}
