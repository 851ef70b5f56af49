#include "platform/render/RenderHost.h"

#include "platform/assets/Texture2D.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameEvents.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/render/FontTextMeasurer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/TextMeasure.h"

namespace Engine::Render {

std::unique_ptr<RenderHost> RenderHost::CreateWindowed(const WindowOptions& options, std::string* error) {
    std::unique_ptr<RenderHost> host(new RenderHost());
    host->window_ = Render::Window::Create(options, error);
    if (!host->window_) return nullptr;
    std::unique_ptr<Gl::GlBackend> gl = Gl::GlBackend::Create(error);
    if (!gl) return nullptr;
    Log::Message("Render: " + gl->RendererName());
    host->backend_ = std::move(gl);
    host->Attach(true);
    return host;
}

std::unique_ptr<RenderHost> RenderHost::CreateHeadless(int width, int height, bool realText,
                                                       HeadlessFrames frames) {
    std::unique_ptr<RenderHost> host(new RenderHost());
    host->backend_ = std::make_unique<NullBackend>();
    host->headlessWidth_ = width;
    host->headlessHeight_ = height;
    host->headlessFrames_ = frames;
    // Nothing reads the pictures made in code while no frame is drawn.
    if (frames == HeadlessFrames::LayoutOnly) Assets::Texture2D::SetPaintOnFirstRead(true);
    Device::Screen::SetSize(width, height);
    host->Attach(realText);
    return host;
}

void RenderHost::Attach(bool realText) {
    scene_ = std::make_unique<SceneRenderer>(*backend_);
    if (realText && Text::TextSystem::Shared().Fonts().Available()) {
        UI::TextMeasure::Set(std::make_shared<FontTextMeasurer>());
        measurerInstalled_ = true;
    }
    beforeUpdate_ = FrameEvents::BeforeUpdate().Subscribe(this, &RenderHost::BeforeUpdate);
    render_ = FrameEvents::Render().Subscribe(this, &RenderHost::DrawFrame);
}

RenderHost::~RenderHost() {
    beforeUpdate_ = {};
    render_ = {};
    if (captureDone_) captureDone_(false);
    if (measurerInstalled_) UI::TextMeasure::Set(nullptr);
    if (headlessFrames_ == HeadlessFrames::LayoutOnly) Assets::Texture2D::SetPaintOnFirstRead(false);
    scene_.reset();
    backend_.reset();  // while the window's context is still current
    window_.reset();
}

void RenderHost::RequestScreenshot(std::string path, std::function<void(bool)> done) {
    if (captureDone_) captureDone_(false);
    screenshotPath_ = std::move(path);
    captureTarget_ = nullptr;
    captureDone_ = std::move(done);
    if (!captureDone_) captureDone_ = [](bool) {};
}

void RenderHost::RequestCapture(PixelImage* target, std::function<void(bool)> done) {
    if (captureDone_) captureDone_(false);
    screenshotPath_.clear();
    captureTarget_ = target;
    captureDone_ = std::move(done);
    if (!captureDone_) captureDone_ = [](bool) {};
}

void RenderHost::BeforeUpdate() {
    if (window_) window_->PumpEvents();
    if (Device::Application::QuitRequested() && !Engine::Application::IsQuitting())
        Engine::Application::Quit();
    const int fps = Device::Application::TargetFrameRate();
    if (fps != lastTargetFrameRate_) {
        lastTargetFrameRate_ = fps;
        Time::SetTargetFrameRate(fps);
    }
}

void RenderHost::DrawFrame() {
    const int width = window_ ? window_->DrawableWidth() : headlessWidth_;
    const int height = window_ ? window_->DrawableHeight() : headlessHeight_;
    if (!window_ && headlessFrames_ == HeadlessFrames::LayoutOnly && !captureDone_) {
        // What the canvas pass does for a drawn frame, without the draws.
        if (width <= 0 || height <= 0) return;
        UI::CanvasUpdate::Run();
        ++framesDrawn_;
        return;
    }
    if (!scene_->Render(width, height)) return;
    ++framesDrawn_;
    if (captureDone_) {
        auto done = std::move(captureDone_);
        captureDone_ = nullptr;
        PixelImage local;
        PixelImage& image = captureTarget_ ? *captureTarget_ : local;
        bool ok = backend_->ReadPixels(image);
        if (!ok) Log::Error(std::string("Screenshot: the ") + backend_->Name() + " back-end keeps no pixels");
        if (ok && !screenshotPath_.empty()) ok = image.WritePng(screenshotPath_);
        captureTarget_ = nullptr;
        screenshotPath_.clear();
        done(ok);
    }
    if (window_) window_->SwapBuffers();
}

}  // namespace Engine::Render
