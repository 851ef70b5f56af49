/*
 * Keeps the on/off state in one flag and draws it through Redraw, which Awake, SetValue and Toggle
 * all end in, so the scene objects match the flag from the start.
 */
#include "ui/widgets/SimpleToggle.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils::UI {

void SimpleToggle::Awake() {
    Element::Awake();
    Redraw();
}

void SimpleToggle::SetValue(bool isOn) {
    isOn_ = isOn;
    Redraw();
}

void SimpleToggle::Toggle() {
    isOn_ = !isOn_;
    // Redraw reads the flag again after the listeners, so one that answers with SetValue(false)
    // has the last word on the look.
    onValueChanged_.Invoke(isOn_);
    Redraw();
}

void SimpleToggle::OnPointerClick(Engine::UI::PointerEventData& /*eventData*/) {
    Toggle();
}

void SimpleToggle::Redraw() {
    // Either object may be absent; the other is still switched.
    if (Engine::GameObject* on = enabledStateObject_.Get()) on->SetActive(isOn_);
    if (Engine::GameObject* off = disabledStateObject_.Get()) off->SetActive(!isOn_);
}

void SimpleToggle::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Element::VisitFields(visitor);
    visitor.Field("isOn", isOn_);
    visitor.Field("onValueChanged", onValueChanged_);
    visitor.Field("enabledStateObject", enabledStateObject_);
    visitor.Field("disabledStateObject", disabledStateObject_);
}

void SimpleToggle::DeclareType(Engine::Reflect::TypeBuilder<SimpleToggle>& type) {
    type.template Base<Element>().Method("Toggle", &SimpleToggle::Toggle);
}

}  // namespace Brevanto::Utils::UI
