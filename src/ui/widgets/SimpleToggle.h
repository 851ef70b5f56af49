#pragma once
// SimpleToggle: an on/off switch drawn by showing one of two scene objects. A click flips it:
// listeners of OnValueChanged get the new state first, then the look changes. SetValue changes the
// state and the look without telling anyone. Main thread only.

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"
#include "ui/elements/Element.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils::UI {

class SimpleToggle : public Element, public Engine::UI::IPointerClickHandler {
public:
    using ToggleEvent = Engine::UI::UIEvent<bool>;

    void Awake() override;

    bool IsOn() const { return isOn_; }
    ToggleEvent& OnValueChanged() { return onValueChanged_; }
    void SetValue(bool isOn);
    void Toggle();
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

    void SetStateObjects(Engine::GameObject* enabledState, Engine::GameObject* disabledState) {
        enabledStateObject_ = enabledState;
        disabledStateObject_ = disabledState;
    }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<SimpleToggle>& type);

private:
    void Redraw();

    bool isOn_ = false;
    ToggleEvent onValueChanged_;
    Engine::WeakHandle<Engine::GameObject> enabledStateObject_;
    Engine::WeakHandle<Engine::GameObject> disabledStateObject_;
};

}  // namespace Brevanto::Utils::UI
