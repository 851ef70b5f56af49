// The reward-programme window with 100 quests, 100 achievements and 50 offers, over the packaged
// templates, laid out with the real font measurer and drawn each frame by the scene renderer into
// a back-end that hands the batches on and keeps nothing (the GPU's share is not measured):
//   BM_FrameBudget     the anchor of the goals below: one 90 fps frame, 11.1 ms (a set time);
//   BM_IdleFrame       a frame of the same application with the window hidden;
//   BM_StillFrame      a frame of the shown window when nothing changes;
//   BM_FirstShow       the frame in which the window starts showing for the first time (the
//                      shown tab's list of 100 is bound: the rows in view are made, the rest
//                      follow a few a frame); goal: within one 90 fps frame (11.1 ms);
//   BM_FillingFrame    the slowest of the frames after it that make the rest of the list's
//                      rows; goal: within one 90 fps frame;
//   BM_ScrollFrame     a frame of the shown window whose quest list scrolls a little each frame;
//                      goals: no heap allocation per frame ("allocs/frame" 0) and within the
//                      frame budget.
//   BM_UpdateFrame     a frame in which a quest of the shown list of 100 changes (as after a
//                      claim): the list is read again and every entry set up again; within the
//                      frame budget.
// The ratios are printed at the end.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCount.h"
#include "bench/support/Ratios.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/CoreTypes.h"
#include "core/EngineLogger.h"
#include "platform/assets/Resources.h"
#include "platform/device/Screen.h"
#include "platform/engine/Connection.h"
#include "platform/engine/FrameEvents.h"
#include "platform/engine/Runner.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/render/FontTextMeasurer.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/text/TextSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UiTypes.h"
#include "rewards/progresswindow/ProgressTrackerWindow.h"
#include "rewards/progresswindow/ProgressWindowTestDoubles.h"
#include "rewards/sdk/QuarvexApp.h"
#include "rewards/sdk/SdkTypes.h"
#include "tests/support/stubs/StubModules.h"
#include "ui/elements/PacedElementSet.h"
#include "ui/windows/WindowsManager.h"

namespace {

namespace T = Brevanto::ProgressTracker::UI::Testing;
using Brevanto::ProgressTracker::UI::ProgressTrackerWindow;

constexpr double FRAME_BUDGET_MS = 1000.0 / 90.0;

// Takes every draw and keeps nothing, as a GPU upload would leave the CPU.
class DiscardBackend : public Engine::Render::IRenderBackend {
public:
    const char* Name() const override { return "discard"; }
    bool BeginFrame(int width, int height) override { return width > 0 && height > 0; }
    void BeginView(const Engine::Render::ViewState&, const Engine::Render::LightState&) override {}
    void DrawMesh(const Engine::Render::MeshDraw&) override {}
    void DrawWorldQuads(const Engine::Render::WorldQuadsDraw&) override {}
    void BeginOverlay() override {}
    void DrawOverlay(const Engine::Render::OverlayBatch& batch) override {
        vertices += batch.vertices.size();
    }
    void EndFrame() override {}
    bool ReadPixels(Engine::Render::PixelImage&) override { return false; }
    std::size_t vertices = 0;
};

// One application with the window's modules, filled with the lists.
struct Programme {
    Programme() {
        Engine::Log::SetConsoleEnabled(false);
        Engine::World::Reset();
        Engine::RunnerOptions options;
        options.clock = Engine::ClockMode::Manual;
        runner = std::make_unique<Engine::Runner>(options);
        Engine::Device::Screen::SetSize(1080, 1920);
        renderer = std::make_unique<Engine::Render::SceneRenderer>(backend);
        if (Engine::Render::Text::TextSystem::Shared().Fonts().Available())
            Engine::UI::TextMeasure::Set(std::make_shared<Engine::Render::FontTextMeasurer>());
        else
            std::fprintf(stderr, "no fonts: the fixed-advance measurer lays the texts out\n");
        draw = Engine::FrameEvents::Render().Subscribe([this] { renderer->Render(1080, 1920); });
        Engine::Assets::Resources::SetRoot(BREVANTO_ASSETS_DIR);
        Brevanto::Core::RegisterCoreTypes();
        QuarvexSDK::RegisterSdkTypes();
        Engine::UI::RegisterTypes();
        Engine::Render::RegisterRenderTypes();
        T::RegisterProgressWindowDoubles();
        ::Test::Stubs::SheetLocalization::DefaultRows() = {{"#quest_q", "Win {0} levels in a row"},
                                                           {"#quest_desc", "Play and win"},
                                                           {"#achievement_a", "Reach level {0}"},
                                                           {"#achievement_desc", "Keep going"}};
        manifest = std::make_unique<::Test::Stubs::StubManifest>(T::ProgressWindowLinks(true, true));
        QuarvexSDK::QuarvexApp::Create(nullptr, &logger, manifest.get(), false);
        for (int i = 0; i < 10 && !Brevanto::Core::App<>::Initialized(); ++i) runner->Step();
        auto* app = Brevanto::Core::App<>::Core();
        tracker = dynamic_cast<T::TestTracker*>(app->GetModule<Brevanto::Core::IProgressTracker>());
        auto* offers = dynamic_cast<T::TestOfferWall*>(app->GetModule<Brevanto::Core::ICustomOfferWall>());
        for (int i = 0; i < 100; ++i) {
            tracker->AddQuest("q", i % 7, 5 + i % 4, 10 + i);
            tracker->quests.back().first->titleKey = "#quest_q";
            tracker->AddAchievement("a", {5, 15, 30}, i % 3, i % 5);
            tracker->achievements.back().first->titleKey = "#achievement_a";
        }
        for (int i = 0; i < 50; ++i)
            offers->offers.push_back(T::TestOfferWall::Offer("offer" + std::to_string(i), i % 3 * 24,
                                                             i % 2 == 0 ? 0 : T::TestClock::START - 600));
        manager = dynamic_cast<Brevanto::Windows::WindowsManager*>(
            app->GetModule<Brevanto::Core::IWindowsManager>());
        window = manager->GetWindow<ProgressTrackerWindow>();
        for (int i = 0; i < 5; ++i) runner->Step();
    }
    ~Programme() {
        QuarvexSDK::QuarvexApp::Unload();
        runner->Step();
        draw = {};
        Engine::UI::TextMeasure::Set(nullptr);
        renderer.reset();
        runner.reset();
        Engine::World::Reset();
    }
    void Show() { manager->Show<ProgressTrackerWindow, Brevanto::Core::IProgressTracker*>(tracker); }
    void Settle() {
        for (int i = 0; i < 600 && (manager->IsShowingAnimation() || manager->QueuedActionCount() > 0); ++i)
            runner->Step();
    }

    Brevanto::Core::EngineLogger logger;
    std::unique_ptr<Engine::Runner> runner;
    DiscardBackend backend;
    std::unique_ptr<Engine::Render::SceneRenderer> renderer;
    Engine::Connection draw;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest;
    T::TestTracker* tracker = nullptr;
    Brevanto::Windows::WindowsManager* manager = nullptr;
    ProgressTrackerWindow* window = nullptr;
};

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_FrameBudget(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(FRAME_BUDGET_MS / 1000.0);
}

void BM_IdleFrame(benchmark::State& state) {
    Programme programme;
    for (auto _ : state) programme.runner->Step();
}

double firstShowMs = 0.0;

// Each round makes a fresh application (not timed) and times the frame that starts the showing.
void BM_FirstShow(benchmark::State& state) {
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto programme = std::make_unique<Programme>();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        // The request, the binding of the shown tab and the first frame that draws the window.
        programme->Show();
        programme->runner->Step();
        const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        state.PauseTiming();
        programme.reset();
        state.ResumeTiming();
    }
    firstShowMs = total / static_cast<double>(state.iterations());
    state.counters["ms"] = firstShowMs;
}

// Each round makes a fresh application and shows the window (not timed), then times every frame
// until the shown list has made all its rows; the round counts its slowest frame.
void BM_FillingFrame(benchmark::State& state) {
    double frames = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto programme = std::make_unique<Programme>();
        programme->Show();
        programme->runner->Step();
        auto* list = dynamic_cast<Brevanto::Utils::UI::PacedElementSet*>(
            programme->window->ActiveTabPanel()->ElementSet());
        double slowest = 0.0;
        for (int i = 0; i < 1000 && list != nullptr && list->PendingCount() > 0; ++i) {
            const auto start = std::chrono::steady_clock::now();
            programme->runner->Step();
            slowest = std::max(slowest, Milliseconds(std::chrono::steady_clock::now() - start));
            frames += 1.0;
        }
        state.SetIterationTime(slowest / 1000.0);
        programme.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}

void BM_ScrollFrame(benchmark::State& state) {
    Programme programme;
    programme.Show();
    programme.Settle();
    programme.window->OnTabPanelClick(*programme.window->QuestsPanel());
    auto* scroll =
        programme.window->QuestsPanel()->GameObject()->GetComponentInChildren<Engine::UI::ScrollRect>();
    float position = 1.0f, step = -0.004f;
    auto move = [&] {
        position += step;
        if (position < 0.0f || position > 1.0f) {
            step = -step;
            position += 2 * step;
        }
        scroll->SetVerticalNormalizedPosition(position);
        programme.runner->Step();
    };
    // Warm up: every row has been on screen once, every buffer has its size.
    for (int i = 0; i < 600; ++i) move();
    const auto before = BenchSupport::Allocations();
    for (auto _ : state) move();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_FrameBudget)->UseManualTime()->Iterations(100);
BENCHMARK(BM_IdleFrame)->MinTime(1.0);
BENCHMARK(BM_FirstShow)->UseManualTime()->Iterations(15);
BENCHMARK(BM_FillingFrame)->UseManualTime()->Iterations(15);
BENCHMARK(BM_ScrollFrame)->MinTime(1.0);

void BM_UpdateFrame(benchmark::State& state) {
    Programme programme;
    programme.Show();
    programme.Settle();
    programme.window->OnTabPanelClick(*programme.window->QuestsPanel());
    for (int i = 0; i < 100; ++i) programme.runner->Step();
    int amount = 1;
    for (auto _ : state) {
        programme.tracker->IncrementQuest("q", amount);
        amount = -amount;
        programme.runner->Step();
    }
}
BENCHMARK(BM_UpdateFrame)->MinTime(1.0);

void BM_StillFrame(benchmark::State& state) {
    Programme programme;
    programme.Show();
    programme.Settle();
    programme.window->OnTabPanelClick(*programme.window->QuestsPanel());
    for (int i = 0; i < 100; ++i) programme.runner->Step();
    const auto before = BenchSupport::Allocations();
    for (auto _ : state) programme.runner->Step();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StillFrame)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    const int status = BenchSupport::RunWithRatios(argc, argv,
                                                   {{"BM_FirstShow", "BM_FrameBudget", 1.0, false},
                                                    {"BM_FillingFrame", "BM_FrameBudget", 1.0, false},
                                                    {"BM_ScrollFrame", "BM_FrameBudget", 1.0, false},
                                                    {"BM_UpdateFrame", "BM_FrameBudget", 1.0, false},
                                                    {"BM_ScrollFrame", "BM_StillFrame", 4.0, false}});
    if (firstShowMs > 0.0)
        std::printf("first show: %.2f ms (one frame at 90 fps: %.1f ms)\n", firstShowMs, FRAME_BUDGET_MS);
    return status;
}
