/*
 * Opens the SDL window with its OpenGL context and translates SDL's events into calls on the input
 * feed, the screen and the application. Create loads SDL first, since every other call goes
 * through its function table, then starts video, makes the window and the context, and undoes the
 * finished steps when a later one fails. After that PumpEvents drains the event queue: quit,
 * window and background events are handled directly, and the rest is offered to the pointer
 * translator and then to the keyboard one. The window and drawable sizes are kept apart because
 * they differ on high-density screens.
 */
#include "platform/render/Window.h"

#include <cmath>

#include "platform/device/Application.h"
#include "platform/device/Clipboard.h"
#include "platform/device/Screen.h"
#include "platform/device/SystemLanguage.h"
#include "platform/engine/Application.h"
#include "platform/input/Input.h"
#include "platform/input/InputFeed.h"
#include "platform/log/Log.h"
#include "platform/render/SdlLibrary.h"

namespace Engine::Render {

namespace {

using Input::KeyCode;

// Valid only while SDL is loaded; Window installs it in Create and removes it in its destructor.
class DesktopClipboard : public Device::IClipboard {
public:
    std::string GetText() override {
        // SDL hands over a buffer the caller must release with SDL's own free, so the text is
        // copied out first. A null result becomes an empty string.
        char* text = Sdl().GetClipboardText();
        std::string out = text ? text : "";
        Sdl().free(text);
        return out;
    }
    // A string_view need not end in a zero byte, so it is copied into a string for the C call.
    void SetText(std::string_view text) override { Sdl().SetClipboardText(std::string(text).c_str()); }
};

// Translates an SDL key code to the engine's. Letters and digits pass through unchanged and
// function keys by their distance from F1, so SDLK_F3 gives F1 + 2. A key without a counterpart
// gives None, which FeedKeyboardEvent drops.
KeyCode MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(key);  // same numbers
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(key);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // a phone's back button
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            return KeyCode::None;
    }
}

// Takes the user's first preferred locale, joined as language and country: "pt" and "BR" become
// "pt_BR". When SDL reports no locale or the language is not recognised, the override is left as
// it was.
void ApplyPreferredLanguage() {
    SDL_Locale* locales = Sdl().GetPreferredLocales();
    if (!locales) return;
    if (locales[0].language) {
        std::string name = locales[0].language;
        if (locales[0].country) name += std::string("_") + locales[0].country;
        const Device::SystemLanguage language = Device::LanguageFromLocale(name);
        if (language != Device::SystemLanguage::Unknown) Device::Application::SetLanguageOverride(language);
    }
    // The locale list is a single allocation, strings included, so one free releases it, and only
    // after the name has been copied.
    Sdl().free(locales);
}

// Window points to drawable pixels, origin moved to the bottom-left corner.
struct ScreenMapping {
    float drawW;
    float drawH;
    const int* width;
    const int* height;
    Vector2 operator()(int x, int y) const {
        // With a 540 × 1110 window over 1080 × 2220 pixels both scales are 2, and the point (100,
        // 10) maps to (200, 2200): y is flipped because SDL counts from the top. A size of zero
        // falls back to a scale of 1 and avoids the division.
        const float sx = *width > 0 ? drawW / static_cast<float>(*width) : 1.0f;
        const float sy = *height > 0 ? drawH / static_cast<float>(*height) : 1.0f;
        return Vector2(static_cast<float>(x) * sx, drawH - static_cast<float>(y) * sy);
    }
};

// Mouse, wheel and finger events to the input feed; false for any other event. Mouse events
// SDL makes up from touches are left out: the finger events carry those touches.
bool FeedPointerEvent(const SDL_Event& e, const ScreenMapping& toScreen) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedMouseMotion(toScreen(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // True means the event is dealt with, even though nothing is fed; false would pass it
            // on to the keyboard handler.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // The feed numbers left, right and middle 0, 1 and 2, while SDL has middle before
            // right. Other buttons stay at -1 and are swallowed.
            int button = -1;
            if (e.button.button == SDL_BUTTON_LEFT) button = 0;
            if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
            if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button >= 0)
                Input::FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                                       toScreen(e.button.x, e.button.y));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            float y = static_cast<float>(e.wheel.y);
            // Under flipped scrolling SDL reports the opposite sign, so negating gives the same
            // meaning in both modes.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            Input::FeedMouseWheel({static_cast<float>(e.wheel.x), y});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come as fractions of the window, not as points, so they skip the
            // mapping and scale straight to pixels: (0.25, 0.25) on 1080 × 2220 gives (270, 1665),
            // again measured from the bottom.
            const Vector2 p(e.tfinger.x * toScreen.drawW, (1.0f - e.tfinger.y) * toScreen.drawH);
            const Input::FingerEvent kind = e.type == SDL_FINGERDOWN ? Input::FingerEvent::Down
                                            : e.type == SDL_FINGERUP ? Input::FingerEvent::Up
                                                                     : Input::FingerEvent::Move;
            Input::FeedFinger(static_cast<int64_t>(e.tfinger.fingerId), kind, p);
            return true;
        }
        default:
            return false;
    }
}

// Key and text events to the input feed; anything else is ignored.
void FeedKeyboardEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = MapKey(e.key.keysym.sym);
            // Repeats of a held key are passed on with a flag, so that the feed can tell them from
            // a fresh press.
            if (key != KeyCode::None) Input::FeedKey(key, e.type == SDL_KEYDOWN, e.key.repeat != 0);
            break;
        }
        case SDL_TEXTINPUT:
            Input::FeedText(e.text.text);
            break;
        default:
            break;
    }
}

}  // namespace

// Each failure goes through `fail`, which fills `error` if given, logs the reason and returns
// null. No Window object exists until every step that can fail has succeeded, so the failure paths
// release by hand what the destructor would otherwise release.
std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& reason) -> std::unique_ptr<Window> {
        if (error) *error = reason;
        Log::Error("Window: " + reason);
        return nullptr;
    };
    std::string loadError;
    if (!LoadSdl(&loadError)) return fail(loadError);
    if (Sdl().InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("SDL video did not start: ") + Sdl().GetError());
    // Context attributes must be set before the window is created, because SDL picks the window's
    // pixel format from them.
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    Sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Sdl().GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    Sdl().GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    Sdl().GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The GL back-end is the mouse's only reader: no synthetic mouse from touches, and back.
    Sdl().SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Sdl().SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = Sdl().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        // The reason is read before the clean-up calls, since these could replace SDL's last
        // error.
        const std::string reason = std::string("no window: ") + Sdl().GetError();
        Sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(reason);
    }
    SDL_GLContext context = Sdl().GL_CreateContext(window);
    if (!context) {
        const std::string reason = std::string("no OpenGL 3.3 core context: ") + Sdl().GetError();
        Sdl().DestroyWindow(window);
        Sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(reason);
    }
    Sdl().GL_MakeCurrent(window, context);
    // The swap interval applies to the current context, so the context is made current first.
    Sdl().GL_SetSwapInterval(options.vsync ? 1 : 0);

    // The constructor is private, which rules out make_unique. From here on the destructor owns
    // the clean-up.
    std::unique_ptr<Window> self(new Window());
    self->window_ = window;
    self->context_ = context;
    // Sets the sizes before the first event arrives, so pointer positions can be mapped from the
    // start.
    self->UpdateScreenSize();
    Device::Clipboard::SetBackend(std::make_shared<DesktopClipboard>());
    ApplyPreferredLanguage();
    // SDL may begin with text input switched on; stopping it matches the initial false of
    // textInput_, which SyncTextInput compares against.
    Sdl().StopTextInput();
    return self;
}

// Releases in the reverse order of Create: the clipboard back-end goes first because it calls SDL,
// then the context, then its window, and the video subsystem last.
Window::~Window() {
    Device::Clipboard::SetBackend(nullptr);
    if (context_) Sdl().GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) Sdl().DestroyWindow(static_cast<SDL_Window*>(window_));
    Sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    Sdl().GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    Sdl().GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return h;
}

// Refreshes both sizes: the window's in points, which pointer mapping divides by, and the
// drawable's in pixels, which becomes the screen size.
void Window::UpdateScreenSize() {
    SDL_Window* window = static_cast<SDL_Window*>(window_);
    Sdl().GetWindowSize(window, &width_, &height_);
    int w = 0, h = 0;
    Sdl().GL_GetDrawableSize(window, &w, &h);
    // An empty drawable is not passed on; the screen keeps its last usable size.
    if (w > 0 && h > 0) Device::Screen::SetSize(w, h);
}

void Window::SetTitle(const std::string& title) {
    Sdl().SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str());
}

void Window::SwapBuffers() {
    Sdl().GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

// Runs at the start of each pump and calls SDL only when the wish has changed, so text input is
// not restarted every frame.
void Window::SyncTextInput() {
    const bool wantText = Input::TextInputWanted();
    if (wantText == textInput_) return;
    textInput_ = wantText;
    if (wantText)
        Sdl().StartTextInput();
    else
        Sdl().StopTextInput();
}

// Only records and announces the wish to quit; the window stays usable until its owner destroys
// it.
void Window::RequestClose() {
    closeRequested_ = true;
    Device::Application::Quit();
    Engine::Application::Quit();
}

void Window::HandleWindowEvent(int event) {
    switch (event) {
        // A resize can raise both events. Handling both costs nothing but a second reading of the
        // current size.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Engine::Application::SimulateFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The input feed hears of the loss before the application's focus change is raised.
            Input::FeedFocusLost();
            Engine::Application::SimulateFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Engine::Application::SimulatePause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            Engine::Application::SimulatePause(false);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            Input::FeedMouseLeft();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            RequestClose();
            break;
        default:
            break;
    }
}

void Window::PumpEvents() {
    // Done before polling, so a text field focused in the last frame receives the characters typed
    // since SDL was told.
    SyncTextInput();
    // The window's size is read at each event: a resize earlier in the same pump applies.
    const ScreenMapping toScreen{static_cast<float>(Device::Screen::Width()),
                                 static_cast<float>(Device::Screen::Height()), &width_, &height_};
    SDL_Event e;
    while (Sdl().PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                RequestClose();
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e.window.event);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Engine::Application::SimulatePause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Engine::Application::SimulatePause(false);
                break;
            default:
                // The keyboard handler sees just what the pointer handler refused, and ignores
                // whatever it does not know either.
                if (!FeedPointerEvent(e, toScreen)) FeedKeyboardEvent(e);
                break;
        }
    }
}

}  // namespace Engine::Render
