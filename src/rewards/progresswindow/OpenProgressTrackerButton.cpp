/*
 * Looks up the modules afresh on each enable and on each click instead of keeping pointers to
 * them. Enabling decides whether the object stays active; clicking hands the tracker to the window
 * manager as the new window's argument.
 */
#include "rewards/progresswindow/OpenProgressTrackerButton.h"

#include "core/AppBase.h"
#include "core/interfaces/IProgressTracker.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "rewards/progresswindow/ProgressTrackerWindow.h"

namespace Brevanto::ProgressTracker::UI {

void OpenProgressTrackerButton::OnEnable() {
    // The modules may not be there yet when the object is enabled, so the check waits for them.
    // The weak handle covers a button destroyed during the wait.
    Core::App<>::WaitForState(Core::AppState::ModulesInitialized,
                              [self = WeakAs<OpenProgressTrackerButton>()] {
                                  OpenProgressTrackerButton* button = self.Get();
                                  if (button == nullptr) return;
                                  Core::IApp* app = Core::App<>::Core();
                                  if (app == nullptr || app->GetModule<Core::IProgressTracker>() == nullptr)
                                      button->GameObject()->SetActive(false);
                              });
}

void OpenProgressTrackerButton::OnPointerClick(Engine::UI::PointerEventData& /*eventData*/) {
    OpenWindow();
}

void OpenProgressTrackerButton::OpenWindow() {
    Core::IApp* app = Core::App<>::Core();
    if (app == nullptr) return;
    Core::IProgressTracker* tracker = app->GetModule<Core::IProgressTracker>();
    Core::IWindowsManager* windows = app->GetModule<Core::IWindowsManager>();
    // The tracker is the window's argument and the manager is what shows it, so a click with
    // either one missing does nothing.
    if (tracker == nullptr || windows == nullptr) return;
    windows->Show<ProgressTrackerWindow, Core::IProgressTracker*>(tracker);
}

void OpenProgressTrackerButton::DeclareType(Engine::Reflect::TypeBuilder<OpenProgressTrackerButton>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::ProgressTracker::UI
