#pragma once
// Application events: pause/resume, focus and quit, delivered to every active and enabled
// Behaviour (OnApplicationPause, OnApplicationFocus, OnApplicationQuit) and then raised as
// events. The platform (or a test) reports them with the Simulate functions.

#include "platform/engine/Event.h"

namespace Engine {

class Application {
public:
    // true: going to the background; false: coming back.
    static Event<bool>& PauseChanged();
    static Event<bool>& FocusChanged();
    static Event<>& Quitting();

    static void SimulatePause(bool paused);
    static void SimulateFocus(bool focused);
    // Asks the frame loop to stop after the current frame; quit is delivered then.
    static void Quit();
    static bool IsQuitting();
    static bool IsPaused();
    static bool IsFocused();
};

}  // namespace Engine
