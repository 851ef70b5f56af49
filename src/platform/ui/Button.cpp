#include "platform/ui/Button.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"

namespace Engine::UI {

Button::~Button() = default;

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::VisitFields(Reflect::FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("onClick", onClick_);
}

void Button::DeclareType(Reflect::TypeBuilder<Button>& type) {
    type.Base<Selectable>().Method("Press", &Button::Press);
}

}  // namespace Engine::UI
