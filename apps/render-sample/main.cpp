// render-sample: the drawing layer in a real window: a lit, textured mesh, a particle burst,
// and an interface canvas with text in four scripts, buttons and a scroll list.
//
//   render-sample                          runs until the window is closed
//   render-sample --frames 30 --screenshot out.png
//                                          30 frames on a fixed 1/60 s step, then the last one
//                                          to a PNG file, and the screen areas of interest
//                                          printed as "probe <name> <x> <y> <w> <h>" (pixels
//                                          from the top-left corner)
//
// Exit codes: 0 done, 1 the screenshot could not be written, 3 no window or GL context.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "SampleScene.h"
#include "platform/device/Screen.h"
#include "platform/engine/Runner.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/render/RenderHost.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

int main(int argc, char** argv) {
    CLI::App app{"render-sample: meshes, particles, text and an interface canvas in a window"};
    int frames = 0;
    std::string screenshot;
    Engine::Render::WindowOptions window;
    window.title = "Brevanto render sample";
    app.add_option("--frames", frames, "Frames to run on a fixed 1/60 s step, then exit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", screenshot, "PNG file for the last frame (needs --frames)");
    app.add_option("--width", window.width, "Window width")->check(CLI::PositiveNumber);
    app.add_option("--height", window.height, "Window height")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);
    if (!screenshot.empty() && frames == 0) frames = 30;

    Engine::UI::RegisterTypes();
    Engine::Render::RegisterRenderTypes();
    std::string error;
    auto host = Engine::Render::RenderHost::CreateWindowed(window, &error);
    if (!host) {
        std::fprintf(stderr, "render-sample: %s\n", error.c_str());
        return 3;
    }

    Engine::SceneManager::RegisterBuilder("RenderSample", RenderSample::BuildScene);
    Engine::RunnerOptions options;
    options.firstScene = "RenderSample";
    options.clock = frames > 0 ? Engine::ClockMode::Manual : Engine::ClockMode::Real;
    Engine::Runner runner(options);

    int status = 0;
    if (frames > 0) {
        runner.RunFrames(frames - 1);
        bool written = screenshot.empty();
        if (!screenshot.empty()) host->RequestScreenshot(screenshot, [&](bool ok) { written = ok; });
        runner.RunFrames(1);
        if (!written) status = 1;
        const int height = Engine::Device::Screen::Height();
        for (const RenderSample::Probe& p : RenderSample::Probes())
            std::printf("probe %s %d %d %d %d\n", p.name.c_str(), static_cast<int>(p.rect.x),
                        static_cast<int>(static_cast<float>(height) - p.rect.YMax()),
                        static_cast<int>(p.rect.width), static_cast<int>(p.rect.height));
        std::fflush(stdout);
    } else {
        runner.RunUntilQuit();
    }
    runner.Shutdown();
    host.reset();
    return status;
}
