#pragma once
// A phone screen for headless runs and tests: its size in pixels and a notch (the parts of the
// screen the safe area leaves out at each edge). The values go to Device::Screen, where the
// window layer puts the real ones; the safe area's origin is the bottom-left corner.

namespace Engine::UI {

struct ScreenInsets {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
};

class ScreenSimulation {
public:
    // Sets the screen size and a safe area inset by `notch` from its edges.
    static void Apply(int width, int height, ScreenInsets notch = {});
    // The safe area's insets from the edges now.
    static ScreenInsets CurrentInsets();
};

}  // namespace Engine::UI
