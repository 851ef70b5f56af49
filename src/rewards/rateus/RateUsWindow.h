#pragma once
// RateUsWindow: the window of the rate-the-app prompt. Every star counts as rated: the stars of
// nonRatingStars thank the player, those of ratingStars also open the application's store page;
// the not-decided button only closes the window. It is a plain window of the window manager,
// found through its registered name (RATE_US_WINDOW_TYPE).

#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "services/rateus/IRateUsWindow.h"
#include "ui/windows/Window.h"

namespace Brevanto::RateUsManager {

class RateUsWindow : public Windows::Window, public IRateUsWindow {
public:
    void Init(Windows::WindowsManager* windowsManager) override;
    Engine::Event<>& OnGameRated() override { return onGameRated_; }

    void ShowRatedPopup();
    void RedirectToStorePage();

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

private:
    std::vector<Engine::WeakHandle<Engine::UI::Button>> nonRatingStars_;
    std::vector<Engine::WeakHandle<Engine::UI::Button>> ratingStars_;
    Engine::WeakHandle<Engine::UI::Button> notDecidedButton_;
    Engine::Event<> onGameRated_;
};

// Registers the window under RATE_US_WINDOW_TYPE.
void RegisterRateUsWindowTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::RateUsManager
