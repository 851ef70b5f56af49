/*
 * Pointer events reach the BounceAnimation through weak handles filled in Awake, and each handler
 * asks Pressable first; an up and an exit both end the press through Release.
 */
#include "ui/widgets/ButtonClickBounce.h"

#include "platform/engine/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils::UI {

void ButtonClickBounce::Awake() {
    button_ = GetComponent<Engine::UI::Button>();
    BounceAnimation* bounce = GetComponent<BounceAnimation>();
    if (bounce == nullptr) bounce = Owner()->AddComponent<BounceAnimation>();
    bounce_ = bounce;
}

bool ButtonClickBounce::Pressable() const {
    // A missing button counts as pressable, so an object without one still bounces.
    const Engine::UI::Button* button = button_.Get();
    return button == nullptr || button->Interactable();
}

void ButtonClickBounce::OnPointerDown(Engine::UI::PointerEventData& /*eventData*/) {
    if (!Pressable()) return;
    if (BounceAnimation* bounce = bounce_.Get()) bounce->Click();
}

void ButtonClickBounce::OnPointerUp(Engine::UI::PointerEventData& /*eventData*/) {
    if (!Pressable()) return;
    if (BounceAnimation* bounce = bounce_.Get()) bounce->Release();
}

// A drag off the button ends the press here, without waiting for the pointer up. If an up still
// follows, Release is called a second time.
void ButtonClickBounce::OnPointerExit(Engine::UI::PointerEventData& /*eventData*/) {
    if (!Pressable()) return;
    if (BounceAnimation* bounce = bounce_.Get()) bounce->Release();
}

void ButtonClickBounce::DeclareType(Engine::Reflect::TypeBuilder<ButtonClickBounce>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Utils::UI
