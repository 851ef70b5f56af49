#pragma once
// OpenProgressTrackerButton: a scene button that opens the reward-programme window with the
// progress tracker. Without a progress tracker module it takes itself off the screen.

#include "platform/engine/Behaviour.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/EventHandlers.h"

namespace Brevanto::ProgressTracker::UI {

class OpenProgressTrackerButton : public Engine::Behaviour, public Engine::UI::IPointerClickHandler {
public:
    void OnEnable() override;
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
    // What a click does: shows the window when there is a tracker and a window manager.
    static void OpenWindow();

    static void DeclareType(Engine::Reflect::TypeBuilder<OpenProgressTrackerButton>& type);
};

}  // namespace Brevanto::ProgressTracker::UI
