// Per-frame cost of the ad module while idle: a scene of 2,000 updating behaviours run frame by
// frame without ads, and with the AdMob module started over the desktop ad network and its
// caches filled (three rewarded ads and an interstitial loaded, a banner on screen). Both run in
// this program; the last line prints their ratio (goal: within 2%).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "core/ModuleConfigLink.h"
#include "integrations/ads/AdmobAdsManager.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runner.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace {

constexpr int BEHAVIOURS = 2000;

class Spinner : public Engine::Behaviour {
public:
    void Update() override { angle += 1.5f; }
    float angle = 0.0f;
};

struct Frames {
    explicit Frames(bool withAds) {
        Engine::Log::SetConsoleEnabled(false);
        Engine::World::Reset();
        Engine::RunnerOptions options;
        options.clock = Engine::ClockMode::Manual;
        runner = std::make_unique<Engine::Runner>(options);
        for (int i = 0; i < BEHAVIOURS; ++i) Engine::GameObject::Create("spinner")->AddComponent<Spinner>();
        if (withAds) {
            Engine::Ads::DesktopAdSettings settings;
            settings.loadDelay = 0.0;
            network = std::make_shared<Engine::Ads::DesktopAdNetwork>(settings);
            ads = std::make_unique<Brevanto::AdmobAdsManager::AdmobAdsManager>(
                Brevanto::Core::ModuleConfigLink{});
            ads->SetSdk(network);
            ads->Init();
            // Until the caches are full: the loads answer on the network's thread.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while ((ads->ReadyRewardedCount() < 3 || ads->LoadedInterstitialCount() < 1) &&
                   std::chrono::steady_clock::now() < deadline) {
                runner->Step();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (ads->ReadyRewardedCount() < 3) std::fprintf(stderr, "ads did not load\n");
        }
        for (int i = 0; i < 10; ++i) runner->Step();
    }
    ~Frames() {
        ads.reset();
        network.reset();
        runner.reset();
        Engine::World::Reset();
    }
    std::unique_ptr<Engine::Runner> runner;
    std::shared_ptr<Engine::Ads::DesktopAdNetwork> network;
    std::unique_ptr<Brevanto::AdmobAdsManager::AdmobAdsManager> ads;
};

double nsWithout = 0.0;
double nsWith = 0.0;

void RunFrames(benchmark::State& state, bool withAds, double& nsPerFrame) {
    Frames frames(withAds);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frames.runner->Step();
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    nsPerFrame = ns / static_cast<double>(state.iterations());
}

void BM_FramesWithoutAds(benchmark::State& state) {
    RunFrames(state, false, nsWithout);
}
void BM_FramesWithAdsLoaded(benchmark::State& state) {
    RunFrames(state, true, nsWith);
}
BENCHMARK(BM_FramesWithoutAds)->MinTime(2.0);
BENCHMARK(BM_FramesWithAdsLoaded)->MinTime(2.0);
BENCHMARK(BM_FramesWithoutAds)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (nsWithout > 0.0 && nsWith > 0.0)
        std::printf("frame time with ads loaded / without: %.3f (goal: at most 1.02)\n", nsWith / nsWithout);
    return 0;
}
