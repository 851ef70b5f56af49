#pragma once
// ButtonClickBounce: connects a button's pointer down, up and exit to a BounceAnimation on the same
// object (added with its defaults when there is none). A button that is not interactable does not
// bounce. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "ui/widgets/BounceAnimation.h"

namespace Engine::Reflect {
template <class T>
class TypeBuilder;
}

namespace Brevanto::Utils::UI {

class ButtonClickBounce : public Engine::Behaviour,
                          public Engine::UI::IPointerDownHandler,
                          public Engine::UI::IPointerUpHandler,
                          public Engine::UI::IPointerExitHandler {
public:
    void Awake() override;

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnPointerExit(Engine::UI::PointerEventData& eventData) override;

    BounceAnimation* Bounce() const { return bounce_.Get(); }

    static void DeclareType(Engine::Reflect::TypeBuilder<ButtonClickBounce>& type);

private:
    // False when the button exists and is not interactable.
    bool Pressable() const;

    Engine::WeakHandle<BounceAnimation> bounce_;
    Engine::WeakHandle<Engine::UI::Button> button_;
};

}  // namespace Brevanto::Utils::UI
