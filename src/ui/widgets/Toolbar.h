#pragma once
// Toolbar: a tab bar. One ToolbarButton per tab, one selected at a time; the selected index is
// published through SelectedTab (-1 before the first selection), to every subscriber at every
// selection, also a repeated one. Main thread only.

#include <vector>

#include "platform/engine/WeakHandle.h"
#include "platform/ui/UIBehaviour.h"
#include "promise/IStatefulEvent.h"
#include "promise/StatefulEvent.h"
#include "ui/elements/ElementSet.h"
#include "ui/widgets/ToolbarButton.h"

namespace Engine::Reflect {
class FieldVisitor;
}

namespace Brevanto::Utils::UI {

class Toolbar : public Engine::UI::UIBehaviour {
public:
    Core::IStatefulEvent<int>& SelectedTab() { return selectedTab_; }

    // Binds one button per tab, in order, and selects `selectedIndex`.
    void SetUp(const std::vector<TabPtr>& tabs, int selectedIndex);
    // Marks the shown button at `index` (none for an index outside them) and publishes `index`.
    void SetSelected(int index);

    ElementSet* TabsSet() const { return tabsSet_.Get(); }
    void SetTabsSet(ElementSet* set) { tabsSet_ = set; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<Toolbar>& type);

private:
    void OnTabClicked(ElementFor<TabPtr>& clicked);

    Core::StatefulEvent<int> selectedTab_{-1};
    Engine::WeakHandle<ElementSet> tabsSet_;
};

}  // namespace Brevanto::Utils::UI
