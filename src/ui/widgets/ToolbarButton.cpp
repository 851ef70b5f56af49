#include "ui/widgets/ToolbarButton.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils::UI {

void ToolbarButton::SetSelected(bool selected) {
    selected_ = selected;
    if (Engine::GameObject* look = selectedState_.Get()) look->SetActive(selected);
    if (Engine::GameObject* look = unSelectedState_.Get()) look->SetActive(!selected);
}

void ToolbarButton::OnSetUp(const TabPtr& tab) {
    if (tab == nullptr) return;
    if (Engine::UI::Text* text = nameText_.Get()) text->SetText(tab->Name());
    if (Engine::UI::Image* image = icon_.Get()) image->SetSprite(tab->Icon());
}

void ToolbarButton::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    ElementFor<TabPtr>::VisitFields(visitor);
    visitor.Field("nameText", nameText_);
    visitor.Field("icon", icon_);
    visitor.Field("selectedState", selectedState_);
    visitor.Field("unSelectedState", unSelectedState_);
}

void ToolbarButton::DeclareType(Engine::Reflect::TypeBuilder<ToolbarButton>& type) {
    type.template Base<ElementFor<TabPtr>>();
}

}  // namespace Brevanto::Utils::UI
