/*
 * Splits progress into a target and a drawn fill: SetLoadProgress only stores the target, and
 * Update moves the bar towards it frame by frame. Show and Hide switch the whole object and return
 * promises that are already resolved, so callers do not wait for an animation.
 */
#include "ui/widgets/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "promise/Promise.h"

namespace Brevanto::Utils::UI {

Promises::IPromisePtr<> LoadingScreen::Show() {
    // Empties only the drawn fill. The target is kept, so a progress set before Show still counts.
    if (Engine::UI::Image* bar = loadingBar_.Get()) bar->SetFillAmount(0.0f);
    GameObject()->SetActive(true);
    return Promises::Promise<>::Resolved();
}

Promises::IPromisePtr<> LoadingScreen::Hide() {
    GameObject()->SetActive(false);
    return Promises::Promise<>::Resolved();
}

void LoadingScreen::SetLoadProgress(float progress) {
    // A progress that is no number would leave the bar stuck on it.
    if (std::isnan(progress)) return;
    // Infinite values pass the check above and end at 0 or 1 here.
    currentLoadingProgress_ = std::clamp(progress, 0.0f, 1.0f);
}

void LoadingScreen::SetVersion(std::string version) {
    // Copied, not moved: GCC 12 at -O3 warns falsely (-Wmaybe-uninitialized) on the moved text.
    if (Engine::UI::Text* text = versionText_.Get()) text->SetText(version);
}

void LoadingScreen::Update() {
    Engine::UI::Image* bar = loadingBar_.Get();
    if (bar == nullptr) return;
    // A frame of 0.02 seconds gives 0.1: from 0 towards 0.5 the fill goes to 0.05, then 0.095.
    // From 0.2 seconds on the factor is 1 and the bar lands on the target; without the upper limit
    // a long frame would carry it past.
    const float factor = std::clamp(Engine::Time::DeltaTime() * FILL_SPEED, 0.0f, 1.0f);
    const float fill = bar->FillAmount();
    bar->SetFillAmount(fill + (currentLoadingProgress_ - fill) * factor);
}

void LoadingScreen::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("loadingBar", loadingBar_);
    visitor.Field("versionText", versionText_);
    visitor.Field("currentLoadingProgress", currentLoadingProgress_);
}

void LoadingScreen::DeclareType(Engine::Reflect::TypeBuilder<LoadingScreen>& type) {
    type.template Base<Engine::Behaviour>().template Implements<Core::ILoadingScreen>();
}

}  // namespace Brevanto::Utils::UI
