#pragma once
// TabPanel: one tab of the reward-programme window: its button, its canvas group and the element
// list it holds. A hidden tab is only faded out (alpha 0, no pointer hits), so its entries go on
// updating. Main thread only.

#include <functional>

#include "platform/engine/Color.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIBehaviour.h"
#include "ui/elements/ElementSet.h"

namespace Brevanto::ProgressTracker::UI {

class TabPanel : public Engine::UI::UIBehaviour {
public:
    using ClickHandler = std::function<void(TabPanel&)>;

    // Keeps the colours, shows the button when `enable`, finds the group and the list, routes the
    // button's click to `onClick` and hides the tab.
    void Init(ClickHandler onClick, bool enable, Engine::Color selectedColor, Engine::Color unselectedColor);
    void Show();
    void Hide();

    Utils::UI::ElementSet* ElementSet() const { return elementSet_.Get(); }
    Engine::UI::Button* OpenButton() const { return openButton_.Get(); }
    Engine::UI::CanvasGroup* Group() const { return canvasGroup_.Get(); }
    bool ShowExternalOfferWallButton() const { return showExternalOfferWallButton_; }
    bool Shown() const { return shown_; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<TabPanel>& type);

private:
    void OnOpenClicked();
    void Paint(const Engine::Color& color);

    bool showExternalOfferWallButton_ = true;
    Engine::WeakHandle<Engine::UI::Button> openButton_;
    Engine::Color selectedColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color unselectedColor_{0.5f, 0.5f, 0.5f, 1.0f};

    Engine::WeakHandle<Engine::UI::CanvasGroup> canvasGroup_;
    Engine::WeakHandle<Utils::UI::ElementSet> elementSet_;
    ClickHandler onClick_;
    Engine::UI::ListenerId clickListener_ = 0;
    bool shown_ = false;
};

}  // namespace Brevanto::ProgressTracker::UI
