/*
 * Asks the ads manager for a rewarded ad from a routine and turns its answers into the window's
 * bool result. OnShown starts ShowingRewardedRoutine, whose answer goes to OnAttemptAnswered; that
 * either starts the routine again after a delay or ends the showing. Each routine and callback
 * carries the value showing_ had when its showing began, and does nothing once that value has
 * changed.
 */
#include "ui/stock/AdLoadingWindow.h"

#include "core/interfaces/IAdsManager.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Time.h"
#include "platform/reflect/HandleTraits.h"
#include "ui/stock/PopUpWindow.h"
#include "ui/windows/WindowsManager.h"

namespace Brevanto::Utils::UI {

using Core::RewardedShowResult;

void AdLoadingWindow::Init(Windows::WindowsManager* manager) {
    Base::Init(manager);
    closeButton_ = CloseButton();
}

void AdLoadingWindow::OnShown() {
    Base::OnShown();
    const std::uint64_t showing = ++showing_;
    attemptsCounter_ = Arguments().attemptsCount;
    asking_ = false;
    SetClosable(true);
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(ShowingRewardedRoutine(Arguments().placementId, 0.0f, showing));
}

Engine::Routine AdLoadingWindow::ShowingRewardedRoutine(std::string placementId, float delay,
                                                        std::uint64_t showing) {
    // Even without a delay one frame passes, so a manager that answers at once cannot make
    // attempts recurse through OnAttemptAnswered.
    if (delay > 0.0f)
        co_await Engine::WaitForSecondsRealtime{delay};
    else
        co_await Engine::NextFrame{};
    if (showing != showing_ || Resolved()) co_return;
    Core::IAdsManager* ads = Arguments().adsManager;
    // A missing manager counts as a failed attempt, so it uses up the repeats and ends in the
    // error box.
    if (ads == nullptr) {
        OnAttemptAnswered(RewardedShowResult::Error, showing);
        co_return;
    }
    // Set before ShowRewarded, because an already settled promise may answer inside Done; setting
    // it afterwards would undo the reset in OnAttemptAnswered.
    asking_ = true;
    // The ad covers the screen while it plays: the window waits for it rather than closing.
    SetClosable(false);
    ads->ShowRewarded(placementId)
        ->Done([self = WeakAs<AdLoadingWindow>(), showing](const RewardedShowResult& result) {
            if (AdLoadingWindow* window = self.Get()) window->OnAttemptAnswered(result, showing);
        });
}

void AdLoadingWindow::OnAttemptAnswered(RewardedShowResult result, std::uint64_t showing) {
    if (showing != showing_) return;
    asking_ = false;
    SetClosable(true);
    if (Resolved()) return;
    switch (result) {
        case RewardedShowResult::Success:
            EndShowing();
            Hide();
            Resolve(true);
            return;
        case RewardedShowResult::Canceled:
            EndShowing();
            Hide();
            Resolve(false);
            return;
        case RewardedShowResult::NotReady:
        case RewardedShowResult::Error:
            break;
    }
    // With attemptsCount 5, failures one to five leave 4 to 0 and each starts a repeat; the sixth
    // gives -1 and ends the showing. With 0 the first failure ends it.
    --attemptsCounter_;
    if (attemptsCounter_ >= 0) {
        routine_ = StartRoutine(
            ShowingRewardedRoutine(Arguments().placementId, Arguments().delayBetweenAttempts, showing));
        return;
    }
    EndShowing();
    Hide();
    if (Windows::WindowsManager* manager = Manager())
        manager->Show<PopUpWindow, std::string>(GENERIC_ERROR_KEY);
    Resolve(false);
}

void AdLoadingWindow::EndShowing() {
    // Stopping the routine does not withdraw a callback already given to the ads manager; the new
    // number makes its answer stale.
    ++showing_;
    if (routine_) StopRoutine(routine_);
    routine_ = {};
}

void AdLoadingWindow::CloseOpenResult(bool destroyed) {
    // Closed by the player (close button, back key) or taken down: the wait ends, unwatched.
    EndShowing();
    asking_ = false;
    SetClosable(true);
    if (!Resolved()) Resolve(false);
    Base::CloseOpenResult(destroyed);
}

void AdLoadingWindow::SetClosable(bool closable) {
    Engine::UI::Button* button = closeButton_.Get();
    if (button == nullptr) return;
    SetCloseButton(closable ? button : nullptr);
    button->GameObject()->SetActive(closable);
}

void AdLoadingWindow::Update() {
    Base::Update();
    // Unscaled time keeps the icon turning while game time is paused; a 0.02 s frame turns it by
    // -6.
    if (Engine::UI::RectTransform* icon = progressIcon_.Get())
        icon->Rotate(Engine::Vector3{0.0f, 0.0f, 1.0f}, -300.0f * Engine::Time::UnscaledDeltaTime());
}

void AdLoadingWindow::VisitFields(Engine::Reflect::FieldVisitor& v) {
    Base::VisitFields(v);
    v.Field("progressIcon", progressIcon_);
}

}  // namespace Brevanto::Utils::UI
