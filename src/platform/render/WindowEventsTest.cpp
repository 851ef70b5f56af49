// The window layer in this process, on a virtual X display: events pushed into SDL reach the
// input feed (with the y axis turned to the bottom-left origin), closing asks the frame loop to
// quit, the screen size follows the drawable, and the clipboard is the desktop's.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/device/Clipboard.h"
#include "platform/device/Screen.h"
#include "platform/engine/Application.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "platform/render/WindowTestSupport.h"
#include "tests/support/FrameDriver.h"

#if defined(__SANITIZE_ADDRESS__)
// The GL driver keeps memory to the end of the process on purpose, some of it in modules it has
// unloaded by then, where no suppression can name it: no leak check at exit in this program.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
    return "leak_check_at_exit=0";
}
#endif

namespace Engine::Render {
namespace {

class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        const std::string display = TestSupport::DisplayForWindowTests(why);
        if (display.empty()) GTEST_SKIP() << why;
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        WindowOptions options;
        options.width = 300;
        options.height = 600;
        std::string error;
        window = Window::Create(options, &error);
        if (!window) GTEST_SKIP() << "no window or GL context: " << error;
    }
    void TearDown() override {
        window.reset();
        Input::Reset();
        Device::Screen::Reset();
    }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    ::Test::FrameDriver driver;
    std::unique_ptr<Window> window;
};

TEST_F(WindowEventsTest, PointerKeysAndTextReachTheInputFeed) {
    ASSERT_EQ(Device::Screen::Width(), window->DrawableWidth());
    ASSERT_EQ(Device::Screen::Height(), window->DrawableHeight());
    const float sx = static_cast<float>(window->DrawableWidth()) / 300.0f;
    const float sy = static_cast<float>(window->DrawableHeight()) / 600.0f;
    // What the server says on mapping the window (the pointer entering it) goes first.
    for (int i = 0; i < 3; ++i) {
        SDL_Delay(20);
        window->PumpEvents();
        driver.Step();
    }

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    Push(e);
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    Push(e);
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "\xC3\xA9", sizeof(e.text.text));
    Push(e);
    // Mouse events made from touches must not count twice.
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_RIGHT;
    Push(e);

    window->PumpEvents();
    driver.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    const Vector3 pointer = Input::MousePosition();
    EXPECT_FLOAT_EQ(pointer.x, 10.0f * sx);
    EXPECT_FLOAT_EQ(pointer.y, static_cast<float>(window->DrawableHeight()) - 20.0f * sy);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, Input::TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown(Input::KeyCode::Escape));
    bool typed = false;
    for (const Input::TextEvent& t : Input::TextEvents())
        if (t.kind == Input::TextEvent::Kind::Text && t.text == "\xC3\xA9") typed = true;
    EXPECT_TRUE(typed);
}

TEST_F(WindowEventsTest, ClosingTheWindowAsksTheLoopToQuit) {
    EXPECT_FALSE(Engine::Application::IsQuitting());
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    window->PumpEvents();
    EXPECT_TRUE(window->CloseRequested());
    EXPECT_TRUE(Engine::Application::IsQuitting());
}

TEST_F(WindowEventsTest, ClipboardIsTheDesktops) {
    Device::Clipboard::SetText("copied \xE2\x9C\x93");
    EXPECT_EQ(Device::Clipboard::Text(), "copied \xE2\x9C\x93");
    char* raw = SDL_GetClipboardText();
    EXPECT_STREQ(raw, "copied \xE2\x9C\x93");
    SDL_free(raw);
}

}  // namespace
}  // namespace Engine::Render
