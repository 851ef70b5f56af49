#include "ui/widgets/Toolbar.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils::UI {

void Toolbar::SetUp(const std::vector<TabPtr>& tabs, int selectedIndex) {
    if (tabsSet_.Get() == nullptr) tabsSet_ = GetComponent<ElementSet>();
    if (ElementSet* set = tabsSet_.Get()) set->SetUp<ToolbarButton>(tabs, this, &Toolbar::OnTabClicked);
    SetSelected(selectedIndex);
}

void Toolbar::SetSelected(int index) {
    if (ElementSet* set = tabsSet_.Get()) {
        int position = 0;
        for (ToolbarButton* button : set->GetActiveElements<ToolbarButton>()) {
            if (button != nullptr) button->SetSelected(position == index);
            ++position;
        }
    }
    selectedTab_.SetValue(index);
}

void Toolbar::OnTabClicked(ElementFor<TabPtr>& clicked) {
    ElementSet* set = tabsSet_.Get();
    if (set == nullptr) return;
    int position = 0;
    for (ToolbarButton* button : set->GetActiveElements<ToolbarButton>()) {
        if (button == &clicked) {
            SetSelected(position);
            return;
        }
        ++position;
    }
}

void Toolbar::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::UI::UIBehaviour::VisitFields(visitor);
    visitor.Field("tabsSet", tabsSet_);
}

void Toolbar::DeclareType(Engine::Reflect::TypeBuilder<Toolbar>& type) {
    type.template Base<Engine::UI::UIBehaviour>();
}

}  // namespace Brevanto::Utils::UI
