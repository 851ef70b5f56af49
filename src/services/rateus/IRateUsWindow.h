#pragma once
// What the prompt needs of its window: the event raised when the player picks any star. The
// window class is the one registered as RATE_US_WINDOW_TYPE; the prompt finds it by that name
// through the window manager, so this library does not build on the window toolkit.

#include "platform/engine/Event.h"

namespace Brevanto::RateUsManager {

inline constexpr const char* RATE_US_WINDOW_TYPE = "Brevanto.RateUsManager.RateUsWindow";
// The stock message pop-up (a window shown with a localization key).
inline constexpr const char* POP_UP_WINDOW_TYPE = "Brevanto.Utils.UI.PopUpWindow";

class IRateUsWindow {
public:
    virtual ~IRateUsWindow() = default;
    virtual Engine::Event<>& OnGameRated() = 0;
};

}  // namespace Brevanto::RateUsManager
