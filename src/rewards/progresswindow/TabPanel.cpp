/*
 * Runs one tab: Init wires the button and finds the components, and Show and Hide switch colour,
 * alpha and input together. A click does not select the tab by itself; it is passed to the handler
 * given to Init, whose owner decides which tab to show.
 */
#include "rewards/progresswindow/TabPanel.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/HandleTraits.h"
#include "platform/reflect/MathTraits.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace Brevanto::ProgressTracker::UI {

void TabPanel::Init(ClickHandler onClick, bool enable, Engine::Color selectedColor,
                    Engine::Color unselectedColor) {
    // Replaces the colours read through VisitFields, and must come before the Hide at the end,
    // which already paints with them.
    selectedColor_ = selectedColor;
    unselectedColor_ = unselectedColor;
    Engine::UI::Button* button = openButton_.Get();
    // Only the button's object is switched on or off; the panel's own object stays as it is.
    if (button != nullptr) button->GameObject()->SetActive(enable);
    canvasGroup_ = GetComponent<Engine::UI::CanvasGroup>();
    // Show and Hide work through this group, so a panel without one is given one here.
    if (canvasGroup_.Get() == nullptr) canvasGroup_ = GameObject()->AddComponent<Engine::UI::CanvasGroup>();
    elementSet_ = GameObject()->GetComponentInChildren<Utils::UI::ElementSet>(true);
    onClick_ = std::move(onClick);
    // Init may run again (a restarted application): the click is routed once.
    if (button != nullptr) {
        if (clickListener_ != 0) button->OnClick().RemoveListener(clickListener_);
        // The listener holds the panel weakly, so a click after the panel is gone does nothing. It
        // reads onClick_ at click time.
        clickListener_ = button->OnClick().AddListener([self = WeakAs<TabPanel>()] {
            if (TabPanel* panel = self.Get()) panel->OnOpenClicked();
        });
    }
    Hide();
}

// Passes the panel itself, so one handler can serve several tabs.
void TabPanel::OnOpenClicked() {
    if (onClick_) onClick_(*this);
}

void TabPanel::Paint(const Engine::Color& color) {
    if (Engine::UI::Button* button = openButton_.Get())
        if (auto* image = button->GetComponent<Engine::UI::Image>()) image->SetColor(color);
}

void TabPanel::Show() {
    // Set even when the button or group is missing, so Shown() reports the last request, not what
    // is visible.
    shown_ = true;
    Paint(selectedColor_);
    if (Engine::UI::CanvasGroup* group = canvasGroup_.Get()) {
        group->SetAlpha(1.0f);
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
    }
}

void TabPanel::Hide() {
    shown_ = false;
    Paint(unselectedColor_);
    if (Engine::UI::CanvasGroup* group = canvasGroup_.Get()) {
        group->SetAlpha(0.0f);
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
}

void TabPanel::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::UI::UIBehaviour::VisitFields(visitor);
    visitor.Field("showExternalOfferWallButton", showExternalOfferWallButton_);
    visitor.Field("openButton", openButton_);
    visitor.Field("selectedColor", selectedColor_);
    visitor.Field("unselectedColor", unselectedColor_);
}

void TabPanel::DeclareType(Engine::Reflect::TypeBuilder<TabPanel>& type) {
    type.template Base<Engine::UI::UIBehaviour>();
}

}  // namespace Brevanto::ProgressTracker::UI
