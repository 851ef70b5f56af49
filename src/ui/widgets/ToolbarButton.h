#pragma once
// ToolbarButton: the button of one tab of a Toolbar: the tab's name and icon, and a selected and
// an unselected look. Binding it to a tab leaves the selection look alone.

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/elements/ElementFor.h"
#include "ui/widgets/ITab.h"

namespace Engine::Reflect {
class FieldVisitor;
}

namespace Brevanto::Utils::UI {

using TabPtr = std::shared_ptr<const ITab>;

class ToolbarButton : public ElementFor<TabPtr> {
public:
    bool Selected() const { return selected_; }
    // Changes no look; SetSelected does.
    void SetSelectedFlag(bool selected) { selected_ = selected; }
    void SetSelected(bool selected);
    void SetParts(Engine::UI::Text* nameText, Engine::UI::Image* icon, Engine::GameObject* selectedState,
                  Engine::GameObject* unSelectedState) {
        nameText_ = nameText;
        icon_ = icon;
        selectedState_ = selectedState;
        unSelectedState_ = unSelectedState;
    }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<ToolbarButton>& type);

protected:
    void OnClicked() override {}
    void OnSetUp(const TabPtr& tab) override;

private:
    Engine::WeakHandle<Engine::UI::Text> nameText_;
    Engine::WeakHandle<Engine::UI::Image> icon_;
    Engine::WeakHandle<Engine::GameObject> selectedState_;
    Engine::WeakHandle<Engine::GameObject> unSelectedState_;
    bool selected_ = false;
};

}  // namespace Brevanto::Utils::UI
