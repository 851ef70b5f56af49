/*
 * Drives a text label through a small state machine that Update advances once per call: wait until
 * a cooldown can be read, count it down once a second, then stop. RestartCountdown is the one way
 * back to the waiting stage, reached when the object is enabled and when the window opened by a
 * tap hides. The cooldown comes from one replaceable source shared by all buttons, or from the
 * lottery singleton when none is set.
 */
#include "rewards/fortunewheel/ShowFortuneWheelButton.h"

#include <utility>

#include "core/App.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/engine/Time.h"
#include "platform/reflect/HandleTraits.h"
#include "rewards/fortunewheel/FortuneWheelWindow.h"
#include "rewards/lottery/Lottery.h"
#include "ui/utils/UIExtentions.h"

namespace QuarvexSDK::FortuneWheel {

namespace {

using Brevanto::Core::TimeSpan;

// No value means "ask again next frame", while zero means "ready" and ends the countdown, so the
// two must stay distinct.
std::optional<TimeSpan> LotteryCooldown() {
    if (!Lottery::Lottery::Initialized()) return std::nullopt;
    auto& instant = Lottery::Lottery::Instant();
    return instant.IsOnCooldown(FortuneWheelWindow::LOTTERY_ID)
               ? instant.GetLotteryCooldown(FortuneWheelWindow::LOTTERY_ID)
               : TimeSpan::zero();
}

ShowFortuneWheelButton::CooldownSource& Source() {
    static ShowFortuneWheelButton::CooldownSource source;
    return source;
}

// An empty source counts as unset, so SetCooldownSource({}) brings the lottery service back.
std::optional<TimeSpan> ReadCooldown() {
    return Source() ? Source()() : LotteryCooldown();
}

}  // namespace

void ShowFortuneWheelButton::SetCooldownSource(CooldownSource source) {
    Source() = std::move(source);
}

void ShowFortuneWheelButton::OnEnable() {
    RestartCountdown();
}

void ShowFortuneWheelButton::SetText(const std::string& text) {
    if (Engine::UI::Text* label = cooldownText_.Get()) label->SetText(text);
}

void ShowFortuneWheelButton::RestartCountdown() {
    if (cooldownText_.Get() == nullptr) return;
    SetText("...");
    stage_ = Stage::WaitingForLottery;
    // Run at once, so when a cooldown is already readable the dots are replaced within this same
    // call.
    Update();
}

void ShowFortuneWheelButton::Update() {
    switch (stage_) {
        case Stage::Stopped:
            return;
        case Stage::WaitingForLottery: {
            const std::optional<TimeSpan> cooldown = ReadCooldown();
            if (!cooldown) return;
            if (*cooldown <= TimeSpan::zero()) {
                SetText("");
                stage_ = Stage::Stopped;
                return;
            }
            SetText(Brevanto::Utils::UIExtentions::ToTimerString(*cooldown));
            // Read now but shown a second later: a 3 s cooldown shows 00:03 at once, 00:03 again
            // after a second, then 00:02. A source that has no value here counts as zero and ends
            // the countdown at the next tick.
            timeLeft_ = ReadCooldown().value_or(TimeSpan::zero());
            secondLeft_ = 1.0;
            stage_ = Stage::Counting;
            return;
        }
        case Stage::Counting:
            // The label shows the value read a second earlier, once a second of real time.
            secondLeft_ -= Engine::Time::UnscaledDeltaTime();
            // The tolerance lets frame times that add up to a hair under one second still count as
            // a full one.
            if (secondLeft_ > 1e-6) return;
            if (timeLeft_ <= TimeSpan::zero()) {
                SetText("");
                stage_ = Stage::Stopped;
                return;
            }
            SetText(Brevanto::Utils::UIExtentions::ToTimerString(timeLeft_));
            timeLeft_ = ReadCooldown().value_or(TimeSpan::zero());
            // Adding instead of assigning carries the overshoot: with 0.3 s frames the fourth
            // leaves -0.2, so the next wait is 0.8 s.
            secondLeft_ += 1.0;
            return;
    }
}

void ShowFortuneWheelButton::OnPointerClick(Engine::UI::PointerEventData&) {
    Brevanto::Core::IApp* app = Brevanto::Core::App<>::Core();
    auto* windows = app != nullptr ? app->GetModule<Brevanto::Core::IWindowsManager>() : nullptr;
    if (windows == nullptr) return;
    Brevanto::Core::IWindow* window = windows->Show<FortuneWheelWindow>();
    if (window == nullptr) return;
    // The window may outlive this button, so the callback holds a weak handle and does nothing
    // once the button is gone.
    Engine::WeakHandle<ShowFortuneWheelButton> self(this);
    window->HidePromise()->Always([self] {
        if (ShowFortuneWheelButton* button = self.Get()) button->RestartCountdown();
    });
}

void ShowFortuneWheelButton::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("cooldownText", cooldownText_);
}

}  // namespace QuarvexSDK::FortuneWheel
