// Per-frame cost of the game scene mid-level: the road, two drums turning behind their plank
// rings, the player, the camera, the HUD, with 30 paint balls in flight at all times (one fired
// every twelfth frame, each living its four seconds; they are fired upward so that none ends on
// a slat and the level stays where it is). Headless at 90 frames a second on a manual clock,
// drawn into a renderer that discards everything, so a frame is the engine's update, the
// physics step, the canvas pass and the draw-list walk, without any GPU.
//
// Anchor: the frame budget of the 90 fps target (11.1 ms of real time, spun in the same run);
// goal: a frame under 0.5 ms, so the budget is at least 22.2 times as long as a frame. Heap allocations are
// counted through the replaced global operator new: per frame, and per frame in which no ball was fired or
// went
// ("quiet"), where the goal is none. A 20,000-frame run reports the process's peak resident
// memory and what the resident memory, the colliders and the balls grew by between frame 5,000
// and frame 20,000 (the goal: no growth).

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench/support/AllocationCount.h"
#include "bench/support/Ratios.h"
#include "game/GameScene.h"
#include "game/GameTypes.h"
#include "game/LevelSystem.h"
#include "game/PaintBall.h"
#include "game/PlayerSystem.h"
#include "platform/analytics/FirebaseAnalytics.h"
#include "platform/device/Random.h"
#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Runner.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Store.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/SceneRenderer.h"

namespace {

constexpr double FRAME = 1.0 / 90.0;
constexpr int BALLS = 30;
constexpr int WIDTH = 540;
constexpr int HEIGHT = 1110;
// Lifetime 4 s at 90 frames a second, shared by 30 balls.
constexpr int FIRE_EVERY = static_cast<int>(PlayerSystem::BALL_LIFETIME * 90.0f) / BALLS;

// A renderer that is handed every draw and keeps nothing.
class DiscardBackend : public Engine::Render::IRenderBackend {
public:
    const char* Name() const override { return "discard"; }
    bool BeginFrame(int, int) override { return true; }
    void BeginView(const Engine::Render::ViewState&, const Engine::Render::LightState&) override {}
    void DrawMesh(const Engine::Render::MeshDraw&) override { ++draws; }
    void DrawWorldQuads(const Engine::Render::WorldQuadsDraw&) override { ++draws; }
    void BeginOverlay() override {}
    void DrawOverlay(const Engine::Render::OverlayBatch&) override { ++draws; }
    void EndFrame() override {}
    bool ReadPixels(Engine::Render::PixelImage&) override { return false; }
    long long draws = 0;
};

// The game scene, brought to the first drum with the balls in flight.
class Game {
public:
    Game() {
        Engine::Log::SetConsoleEnabled(false);
        Engine::World::Reset();
        Engine::MainThread::BindToCurrentThread();
        Engine::Input::Reset();
        Engine::Device::Screen::SetSize(WIDTH, HEIGHT);
        Engine::Device::Random::Default().Seed(7);
        Engine::Analytics::FirebaseAnalytics::SetLogPath(
            (std::filesystem::temp_directory_path() / "bench-game-analytics.jsonl").string());
        RegisterGameTypes();
        previousStore_ = Engine::Prefs::Store::SetDefault(Engine::Prefs::Store::OpenInMemory());
        Engine::Prefs::Store::Default().SetInt("CompletedLevel", 7);
        Engine::RunnerOptions options;
        options.clock = Engine::ClockMode::Manual;
        options.frameTime = FRAME;
        runner_ = std::make_unique<Engine::Runner>(options);
        // A reset world frees its objects without their hooks: balls of an earlier run stay
        // counted, so this run counts from here.
        ballsBefore_ = PaintBall::LiveCount();
        renderer_ = std::make_unique<Engine::Render::SceneRenderer>(backend);
        Engine::SceneManager::RegisterBuilder("GameBench",
                                              [](Engine::Scene& scene) { GameScene::Build(scene); });
        Engine::SceneManager::LoadScene("GameBench");
        Frame();
        Frame();
        level_ = LevelSystem::Instance();
        player_ = level_ != nullptr ? level_->Player : nullptr;
        for (int i = 0; i < 1200 && player_ != nullptr && !player_->DrumReady; ++i) Frame();
        // Two whole ball lifetimes: every list has reached its size.
        for (int i = 0; i < 720; ++i) Frame();
    }
    ~Game() {
        renderer_.reset();
        runner_.reset();
        Engine::MainThread::Drain();
        Engine::World::Reset();
        Engine::Prefs::Store::SetDefault(std::move(previousStore_));
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool Ready() const { return player_ != nullptr && player_->DrumReady; }
    int Balls() const { return PaintBall::LiveCount() - ballsBefore_; }

    // One frame, drawn or not; answers whether a ball was fired or went in it.
    bool Frame(bool draw = true) {
        bool balls = false;
        if (Ready() && frame_ % FIRE_EVERY == 0) {
            FireUp();
            balls = true;
        }
        ++frame_;
        const int live = PaintBall::LiveCount();
        runner_->Step();
        if (draw) renderer_->Render(WIDTH, HEIGHT);
        return balls || PaintBall::LiveCount() != live;
    }

    DiscardBackend backend;

private:
    // A ball from the player as the player fires it, sent up over the drum instead of into it.
    void FireUp() {
        Engine::GameObject* ball = GameScene::MakeBall(nullptr);
        ball->Transform()->SetPosition(player_->Transform()->Position() + Engine::Vector3(0.0f, 1.0f, 0.8f));
        Engine::Destroy(ball, PlayerSystem::BALL_LIFETIME);
        player_->OperatePaintBall(ball);
        if (auto* body = ball->GetComponent<Engine::Physics::Rigidbody>()) {
            body->ClearPendingForce();
            const float side = static_cast<float>(frame_ / FIRE_EVERY % 7) - 3.0f;
            body->SetVelocity({side, 18.0f, 1.0f});
        }
    }

    std::unique_ptr<Engine::Prefs::Store> previousStore_;
    std::unique_ptr<Engine::Runner> runner_;
    std::unique_ptr<Engine::Render::SceneRenderer> renderer_;
    LevelSystem* level_ = nullptr;
    PlayerSystem* player_ = nullptr;
    long long frame_ = 0;
    int ballsBefore_ = 0;
};

void Frames(benchmark::State& state, bool draw) {
    Game game;
    if (!game.Ready()) {
        state.SkipWithError("the first drum never opened");
        return;
    }
    long long allocations = 0, quietAllocations = 0, quietFrames = 0, balls = 0;
    const long long drawsBefore = game.backend.draws;
    for (auto _ : state) {
        const auto before = static_cast<long long>(BenchSupport::Allocations());
        const bool ballFrame = game.Frame(draw);
        const long long made = static_cast<long long>(BenchSupport::Allocations()) - before;
        allocations += made;
        if (!ballFrame) {
            quietAllocations += made;
            ++quietFrames;
        }
        balls += game.Balls();
    }
    const auto perFrame = [&](long long n) {
        return static_cast<double>(n) / static_cast<double>(state.iterations());
    };
    state.counters["allocs/frame"] = perFrame(allocations);
    state.counters["allocs/quiet frame"] =
        quietFrames > 0 ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
    state.counters["balls in flight"] = perFrame(balls);
    state.counters["draws/frame"] = perFrame(game.backend.draws - drawsBefore);
}

void BM_GameFrame(benchmark::State& state) {
    Frames(state, true);
}

// The same frames without the draw-list walk: the update with the physics step alone.
void BM_GameFrameUndrawn(benchmark::State& state) {
    Frames(state, false);
}

// The anchor: one frame's budget at 90 frames a second, spun on the real clock.
void BM_FrameBudget(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto budget = std::chrono::duration<double>(FRAME);
    for (auto _ : state) {
        const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(budget);
        while (Clock::now() < end) {
        }
    }
}

double ResidentKilobytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// 20,000 frames in one go: the peak resident memory and the growth after the first 5,000.
void BM_TwentyThousandFrames(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        if (!game.Ready()) {
            state.SkipWithError("the first drum never opened");
            return;
        }
        double rss = 0.0;
        int colliders = 0, balls = 0;
        for (int frame = 1; frame <= 20000; ++frame) {
            game.Frame();
            if (frame == 5000) {
                rss = ResidentKilobytes();
                colliders = Engine::Physics::PhysicsWorld::ColliderCount();
                balls = game.Balls();
            }
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak RSS MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.counters["RSS growth KB"] = ResidentKilobytes() - rss;
        state.counters["collider growth"] = Engine::Physics::PhysicsWorld::ColliderCount() - colliders;
        state.counters["ball growth"] = game.Balls() - balls;
    }
}

BENCHMARK(BM_FrameBudget)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_GameFrameUndrawn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_TwentyThousandFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // Within 0.5 ms of the 11.1 ms budget: the budget is at least 22.2 frames long.
    const double frames = 1000.0 * FRAME / 0.5;
    return BenchSupport::RunWithRatios(argc, argv,
                                       {{"BM_GameFrame", "BM_FrameBudget", frames, true},
                                        {"BM_GameFrameUndrawn", "BM_FrameBudget", frames, true}});
}
