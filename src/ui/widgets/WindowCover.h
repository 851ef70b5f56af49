#pragma once
// WindowCover: a clickable area inside a window's template (usually the dimmed back of a
// pop-up); a click on it hides the nearest window on its object or above it, by the window
// manager's rules. Outside any window a click does nothing.

#include "platform/engine/Behaviour.h"
#include "platform/ui/EventHandlers.h"

namespace Engine::Reflect {
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils {

class WindowCover : public Engine::Behaviour, public Engine::UI::IPointerClickHandler {
public:
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

    static void DeclareType(Engine::Reflect::TypeBuilder<WindowCover>& type);
};

}  // namespace Brevanto::Utils
