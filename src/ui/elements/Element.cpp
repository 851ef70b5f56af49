/*
 * Shows and hides an element by switching its owner object's active flag; without an owner both
 * calls do nothing, and subclasses may override either.
 */
#include "ui/elements/Element.h"

#include "platform/engine/GameObject.h"
#include "platform/reflect/Registry.h"

namespace Brevanto::Utils::UI {

Element::~Element() = default;

void Element::Show() {
    if (Engine::GameObject* object = Owner()) object->SetActive(true);
}

void Element::Hide() {
    if (Engine::GameObject* object = Owner()) object->SetActive(false);
}

void Element::DeclareType(Engine::Reflect::TypeBuilder<Element>& type) {
    type.Base<Engine::UI::UIBehaviour>();
}

}  // namespace Brevanto::Utils::UI
