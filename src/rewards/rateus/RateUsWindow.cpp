/*
 * Routes the window's button clicks to three outcomes: rate and close, rate with a visit to the
 * store page and close, or just close. Subscribers to OnGameRated hear of the rating before the
 * window starts to hide.
 */
#include "rewards/rateus/RateUsWindow.h"

#include "platform/reflect/HandleTraits.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/rateus/StorePage.h"
#include "ui/windows/WindowsTypes.h"

namespace Brevanto::RateUsManager {

void RateUsWindow::Init(Windows::WindowsManager* windowsManager) {
    Windows::Window::Init(windowsManager);
    // Star handles that resolve to no button are skipped.
    for (auto& star : nonRatingStars_)
        if (Engine::UI::Button* button = star.Get())
            button->OnClick().AddListener(this, &RateUsWindow::ShowRatedPopup);
    for (auto& star : ratingStars_)
        if (Engine::UI::Button* button = star.Get())
            button->OnClick().AddListener(this, &RateUsWindow::RedirectToStorePage);
    if (Engine::UI::Button* button = notDecidedButton_.Get())
        button->OnClick().AddListener([this] { Hide(); });
}

void RateUsWindow::ShowRatedPopup() {
    onGameRated_.Raise();
    Hide();
}

void RateUsWindow::RedirectToStorePage() {
    // Raised before the store page is opened, so the rating counts even where the page cannot
    // open.
    onGameRated_.Raise();
    StorePage::Open();
    Hide();
}

void RateUsWindow::VisitFields(Engine::Reflect::FieldVisitor& v) {
    Windows::Window::VisitFields(v);
    v.Field("nonRatingStars", nonRatingStars_);
    v.Field("ratingStars", ratingStars_);
    v.Field("notDecidedButton", notDecidedButton_);
}

void RegisterRateUsWindowTypes(Engine::Reflect::Registry& registry) {
    // The window types go in first, as the next line names Windows::Window as the base.
    Windows::RegisterWindowsTypes(registry);
    registry.Register<RateUsWindow>(RATE_US_WINDOW_TYPE).Base<Windows::Window>();
}

}  // namespace Brevanto::RateUsManager
