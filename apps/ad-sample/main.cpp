// ad-sample: the desktop ad network in a real window: a rewarded test ad loaded and shown over a
// plain game backdrop, or a banner.
//
//   ad-sample                                   shows a rewarded ad; close it to end
//   ad-sample --frames 90 --screenshot out.png  90 frames on a fixed 1/60 s step, the last one to
//                                               a PNG file
//   ad-sample --banner                          a bottom banner instead
//
// Exit codes: 0 done, 1 the ad did not load or the screenshot could not be written, 3 no window.

#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "platform/ads/DesktopAdNetwork.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Runner.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderHost.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace {

// Scene builder the runner calls by the name "AdSample". A camera is the scene's only object, so
// its background colour is the whole picture behind the ad.
void BuildBackdrop(Engine::Scene& scene) {
    Engine::GameObject* eye = scene.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Engine::Render::Camera>()->SetBackgroundColor({0.09f, 0.12f, 0.22f, 1.0f});
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"ad-sample: a test ad of the desktop ad network in a window"};
    int frames = 0;
    bool banner = false;
    std::string screenshot;
    Engine::Render::WindowOptions window;
    window.title = "Desktop ad network";
    app.add_option("--frames", frames, "Frames to run on a fixed 1/60 s step, then exit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", screenshot, "PNG file for the last frame (needs --frames)");
    app.add_flag("--banner", banner, "Show a banner rather than a rewarded ad");
    app.add_option("--width", window.width, "Window width")->check(CLI::PositiveNumber);
    app.add_option("--height", window.height, "Window height")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);
    // A screenshot is taken of the last frame, so it needs a limit. Zero is also the default of
    // --frames, so "--screenshot out.png --frames 0" runs with 90 as well.
    if (!screenshot.empty() && frames == 0) frames = 90;

    Engine::UI::RegisterTypes();
    Engine::Render::RegisterRenderTypes();
    std::string error;
    auto host = Engine::Render::RenderHost::CreateWindowed(window, &error);
    if (!host) {
        std::fprintf(stderr, "ad-sample: %s\n", error.c_str());
        return 3;
    }
    // The same string goes into firstScene below: the runner finds the builder by it.
    Engine::SceneManager::RegisterBuilder("AdSample", BuildBackdrop);
    Engine::RunnerOptions options;
    options.firstScene = "AdSample";
    // A counted run steps by hand, so its last frame does not depend on the machine's speed. An
    // open-ended run follows real time.
    options.clock = frames > 0 ? Engine::ClockMode::Manual : Engine::ClockMode::Real;
    Engine::Runner runner(options);

    Engine::Ads::DesktopAdNetwork::SetInteractive(true);
    Engine::Ads::DesktopAdSettings settings;
    settings.loadDelay = 0.2;
    settings.adLength = 5.0;
    settings.autoplay = Engine::Ads::Autoplay::Off;
    auto network = std::make_shared<Engine::Ads::DesktopAdNetwork>(settings);
    // The callbacks below hold references to these flags, so they are declared before the ads and
    // outlive them. They are atomic because the wait loop only sleeps on this thread: a load that
    // ends after LoadAd returns can be reported only from another thread.
    std::atomic<bool> loaded{false};
    std::atomic<bool> closed{false};
    std::shared_ptr<Engine::Ads::IRewardedAd> rewarded;
    std::shared_ptr<Engine::Ads::IBannerView> strip;
    if (banner) {
        strip = network->CreateBannerView("ca-app-pub-3940256099942544/6300978111",
                                          Engine::Ads::AdSize::SmartBanner, Engine::Ads::AdPosition::Bottom);
        // Only the loaded callback is filled in, so `closed` stays false for a banner. The
        // callbacks are set before LoadAd, so that even an immediate load is noticed.
        strip->SetCallbacks({[&] { loaded = true; }, {}, {}});
        strip->LoadAd({});
    } else {
        rewarded = network->CreateRewardedAd("ca-app-pub-3940256099942544/5224354917");
        Engine::Ads::RewardedAdCallbacks callbacks;
        callbacks.loaded = [&] { loaded = true; };
        callbacks.closed = [&] { closed = true; };
        rewarded->SetCallbacks(callbacks);
        rewarded->LoadAd({});
    }
    // Far above the load delay of 0.2 set above, so it ends the wait only when loading fails. The
    // steady clock keeps a change of the system time from moving the deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!loaded && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!loaded) {
        std::fprintf(stderr, "ad-sample: the test ad did not load\n");
        return 1;
    }
    // The runner loads its first scene in this frame, so the backdrop is there before the ad is
    // shown.
    runner.RunFrames(1);
    if (rewarded) rewarded->Show();

    int status = 0;
    if (frames > 0) {
        runner.RunFrames(frames - 1);
        // Starts true when no file was asked for, so the status stays 0. With a path it starts
        // false, and a callback that reports failure or never comes gives status 1.
        bool written = screenshot.empty();
        // Requested just before the final single frame, so that frame is the one in the file.
        if (!screenshot.empty()) host->RequestScreenshot(screenshot, [&](bool ok) { written = ok; });
        runner.RunFrames(1);
        if (!written) status = 1;
    } else {
        // A rewarded ad ends the loop when it is closed. RunFrames answers 0 on quit, which is the
        // only way out for a banner.
        while (!closed && runner.RunFrames(1) > 0) {
        }
    }
    // The scenes end while the window still exists; the host goes after them.
    runner.Shutdown();
    host.reset();
    return status;
}
