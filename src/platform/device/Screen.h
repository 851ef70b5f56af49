#pragma once
// Screen facts: size and safe area in pixels (set by the window layer, or by tests), and the
// sleep time-out the platform applies. Defaults are a portrait phone screen, so headless runs
// lay out as on a device.

namespace Engine::Device {

struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const ScreenRect&) const = default;
};

class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 1110;
    // Sleep time-out values with a meaning of their own; any other value is seconds.
    static constexpr int NEVER_SLEEP = -1;
    static constexpr int SYSTEM_SETTING = -2;

    static int Width();
    static int Height();
    static void SetSize(int width, int height);

    // The set safe area, else the whole screen. Values are passed through unchecked: the
    // interface code checks them for non-finite numbers itself.
    static ScreenRect SafeArea();
    static void SetSafeArea(ScreenRect area);
    // Back to "the whole screen", following later size changes.
    static void ClearSafeArea();

    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);

    static void Reset();
};

}  // namespace Engine::Device
