#pragma once
// RenderHost: puts drawing into the frame loop. Before each update it pumps the window's events
// (input, size, focus, close) and carries the device layer's requests to the engine (quit,
// target frame rate); in the frame's render step it draws the scenes and canvases, takes a
// requested screenshot, and shows the frame. It installs the real-font text measurer for the
// interface while it lives. A headless host draws through the null back-end at a fixed size.
// Main thread only; one host at a time.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Connection.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Window.h"

namespace Engine::Render {

class RenderHost {
public:
    // Null (with the reason in `error`) when the window or GL cannot start.
    static std::unique_ptr<RenderHost> CreateWindowed(const WindowOptions& options,
                                                      std::string* error = nullptr);
    // What a headless host does in a frame's render step.
    enum class HeadlessFrames {
        Draw,        // draws through the null back-end, which records the frame
        LayoutOnly,  // keeps the canvases laid out but builds no draws (nobody reads them), and
                     // pictures made in code are painted only if something reads them; a frame
                     // asked for by a screenshot or capture is drawn all the same
    };
    // `realText` false keeps the interface's fixed-advance measurer (deterministic layout).
    static std::unique_ptr<RenderHost> CreateHeadless(int width, int height, bool realText = false,
                                                      HeadlessFrames frames = HeadlessFrames::Draw);
    ~RenderHost();
    RenderHost(const RenderHost&) = delete;
    RenderHost& operator=(const RenderHost&) = delete;

    // Writes the next frame drawn to a PNG file; `done` hears whether it was written.
    void RequestScreenshot(std::string path, std::function<void(bool)> done = {});
    // The next frame drawn, into `target` (which must outlive the frame).
    void RequestCapture(PixelImage* target, std::function<void(bool)> done = {});

    Render::Window* Window() const { return window_.get(); }
    IRenderBackend& Backend() const { return *backend_; }
    SceneRenderer& Scene() const { return *scene_; }
    int FramesDrawn() const { return framesDrawn_; }

private:
    RenderHost() = default;
    void Attach(bool realText);
    void BeforeUpdate();
    void DrawFrame();

    std::unique_ptr<Render::Window> window_;
    std::unique_ptr<IRenderBackend> backend_;
    std::unique_ptr<SceneRenderer> scene_;
    int headlessWidth_ = 0;
    int headlessHeight_ = 0;
    HeadlessFrames headlessFrames_ = HeadlessFrames::Draw;
    bool measurerInstalled_ = false;
    int lastTargetFrameRate_ = -2;
    int framesDrawn_ = 0;
    std::string screenshotPath_;
    PixelImage* captureTarget_ = nullptr;
    std::function<void(bool)> captureDone_;
    Connection beforeUpdate_;
    Connection render_;
};

}  // namespace Engine::Render
