#include "ui/widgets/WindowCover.h"

#include "core/interfaces/IWindow.h"
#include "platform/engine/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils {

void WindowCover::OnPointerClick(Engine::UI::PointerEventData& /*eventData*/) {
    // A hidden window's template is inactive: the search includes inactive owners so a click
    // that arrives while the window hides still reaches it (its manager ignores a second hide).
    if (Core::IWindow* window = GetComponentInParent<Core::IWindow>(true)) window->Hide();
}

void WindowCover::DeclareType(Engine::Reflect::TypeBuilder<WindowCover>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Utils
