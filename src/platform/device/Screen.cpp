#include "platform/device/Screen.h"

#include <optional>

namespace Engine::Device {
namespace {

struct State {
    int width = Screen::DEFAULT_WIDTH;
    int height = Screen::DEFAULT_HEIGHT;
    std::optional<ScreenRect> safeArea;
    int sleepTimeout = Screen::SYSTEM_SETTING;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

int Screen::Width() {
    return GetState().width;
}
int Screen::Height() {
    return GetState().height;
}

void Screen::SetSize(int width, int height) {
    GetState().width = width;
    GetState().height = height;
}

ScreenRect Screen::SafeArea() {
    const State& state = GetState();
    if (state.safeArea) return *state.safeArea;
    return {0, 0, static_cast<float>(state.width), static_cast<float>(state.height)};
}

void Screen::SetSafeArea(ScreenRect area) {
    GetState().safeArea = area;
}
void Screen::ClearSafeArea() {
    GetState().safeArea.reset();
}

int Screen::SleepTimeout() {
    return GetState().sleepTimeout;
}
void Screen::SetSleepTimeout(int timeout) {
    GetState().sleepTimeout = timeout;
}

void Screen::Reset() {
    GetState() = State{};
}

}  // namespace Engine::Device
