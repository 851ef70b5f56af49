#pragma once
// Window: the SDL window with its GL context, and the bridge from the window system to the
// engine. Its events go to the input feed (mouse as pointer, fingers as touches, keys and typed
// text), size changes to Device::Screen, focus and minimising to the application events, and
// closing it asks the frame loop to quit. It sets the desktop clipboard as the clipboard's
// back-end and the system's preferred language as the language override. Main thread only;
// one window per process.

#include <memory>
#include <string>

namespace Engine::Render {

struct WindowOptions {
    std::string title = "Brevanto";
    // Portrait by default, the shape of a phone (about 0.486 wide per high).
    int width = 540;
    int height = 1110;
    bool resizable = true;
    bool hidden = false;
    bool vsync = false;
};

class Window {
public:
    // Null (with the reason in `error`) when SDL video or the GL 3.3 core context cannot start.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles the window system's pending events.
    void PumpEvents();
    // Shows the frame drawn into the back buffer.
    void SwapBuffers();
    // Size of what is drawn into, in pixels (larger than the window on high-density screens).
    int DrawableWidth() const;
    int DrawableHeight() const;
    bool CloseRequested() const { return closeRequested_; }
    void SetTitle(const std::string& title);

private:
    Window() = default;
    void UpdateScreenSize();
    // The steps of PumpEvents.
    void SyncTextInput();
    void RequestClose();
    void HandleWindowEvent(int event);  // an SDL window event's kind

    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    bool closeRequested_ = false;
    bool textInput_ = false;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Engine::Render
