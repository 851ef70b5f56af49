/*
 * Shows or hides one scene object according to the bound boolean, the lit part of a star.
 */
#include "ui/widgets/StarElement.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils::UI {

void StarElement::OnSetUp(const bool& lit) {
    // The handle is weak, so a star whose object is unset or already destroyed is skipped.
    if (Engine::GameObject* star = activeStar_.Get()) star->SetActive(lit);
}

void StarElement::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    ElementFor<bool>::VisitFields(visitor);
    visitor.Field("activeStar", activeStar_);
}

void StarElement::DeclareType(Engine::Reflect::TypeBuilder<StarElement>& type) {
    type.template Base<ElementFor<bool>>();
}

}  // namespace Brevanto::Utils::UI
