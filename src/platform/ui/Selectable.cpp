#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

void ColorBlock::VisitFields(Reflect::FieldVisitor& v) {
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("selectedColor", selectedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("colorMultiplier", colorMultiplier);
    v.Field("fadeDuration", fadeDuration);
}

Selectable::~Selectable() = default;

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_ && hasSelection_ && EventSystem::CurrentSelectedGameObject() == Owner())
        EventSystem::SetSelectedGameObject(nullptr);
    RefreshState(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(Owner());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    RefreshState(true);
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (IsActive() && IsInteractable()) EventSystem::SetSelectedGameObject(Owner());
}

void Selectable::RefreshState(bool instant) {
    const SelectionState state = IsActive() ? CurrentSelectionState() : SelectionState::Normal;
    if (shownOnce_ && state == shown_ && !instant) return;
    shown_ = state;
    shownOnce_ = true;
    if (transition_ != Transition::ColorTint) return;
    Graphic* graphic = targetGraphic_.Get();
    if (graphic == nullptr) return;
    Color color = colors_.normalColor;
    switch (state) {
        case SelectionState::Normal:
            color = colors_.normalColor;
            break;
        case SelectionState::Highlighted:
            color = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            color = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            color = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            color = colors_.disabledColor;
            break;
    }
    graphic->CrossFadeColor(color * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true,
                            true);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    pointerDown_ = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshState(false);
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    RefreshState(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    RefreshState(false);
}

void Selectable::Awake() {
    UIBehaviour::Awake();
    if (targetGraphic_.Get() == nullptr)
        if (Graphic* graphic = GetComponent<Graphic>()) targetGraphic_ = graphic;
}

void Selectable::OnEnable() {
    UIBehaviour::OnEnable();
    RefreshState(true);
}

void Selectable::OnDisable() {
    UIBehaviour::OnDisable();
    pointerInside_ = false;
    pointerDown_ = false;
    if (hasSelection_ && EventSystem::CurrentSelectedGameObject() == Owner())
        EventSystem::SetSelectedGameObject(nullptr);
    hasSelection_ = false;
    RefreshState(true);
}

void Selectable::Update() {
    RefreshState(false);
}

void Selectable::VisitFields(Reflect::FieldVisitor& v) {
    v.Field("interactable", interactable_);
    v.Field("transition", transition_);
    v.Field("colors", colors_);
    v.Field("targetGraphic", targetGraphic_);
}

void Selectable::DeclareType(Reflect::TypeBuilder<Selectable>& type) {
    type.Base<UIBehaviour>();
}

}  // namespace Engine::UI
