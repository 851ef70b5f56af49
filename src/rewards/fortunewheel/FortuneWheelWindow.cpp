/*
 * Runs the wheel from the first drawing to the announced prize. Showing the window raises a
 * waiting flag, and Update draws the wheel once the lottery service is up. Spin asks for the ads
 * and, if the rewarded one was watched, starts the motion and enrols; OnEnrolled then gives the
 * motion its landing angle, and Update calls EndSpin when the motion is done. The drawn values,
 * the segments and the winner share one index, and spinId_ ties a late answer to the spin that
 * asked for it.
 */
#include "rewards/fortunewheel/FortuneWheelWindow.h"

#include <chrono>
#include <exception>
#include <iterator>
#include <string>
#include <utility>

#include "core/App.h"
#include "core/IBoot.h"
#include "core/interfaces/INotificationsManager.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/reflect/HandleTraits.h"
#include "promise/ExceptionMessage.h"
#include "rewards/fortunewheel/FortuneWheelReward.h"
#include "rewards/lottery/Lottery.h"
#include "rewards/sdk/Quarvex.h"
#include "ui/stock/PopUpWindow.h"
#include "ui/utils/UIExtentions.h"

namespace QuarvexSDK::FortuneWheel {

namespace {

using Brevanto::Core::App;
using Brevanto::Core::TimeSpan;
using Brevanto::Promises::IPromisePtr;
using Brevanto::Promises::Promise;
using Lottery::Lottery;

// One shower serves all windows; while it is empty, Spin takes the default route through the
// facade.
FortuneWheelWindow::AdShower& Shower() {
    static FortuneWheelWindow::AdShower shower;
    return shower;
}

std::optional<std::uint32_t>& Seed() {
    static std::optional<std::uint32_t> seed;
    return seed;
}

// The rewarded ad, then the interstitial, which is asked for whether or not the first was
// watched; the answer is whether the rewarded ad was watched, and it never rejects.
IPromisePtr<bool> ThenInterstitial(IPromisePtr<bool> rewarded, Brevanto::Core::IAdsManager* ads) {
    auto answer = Promise<bool>::Create();
    auto afterInterstitial = [answer, ads](bool watched) {
        IPromisePtr<> interstitial;
        try {
            if (ads != nullptr) interstitial = ads->ShowInterstitial(FortuneWheelWindow::LOTTERY_ID);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
        // A missing module, a throw and a null promise all end up here, and the answer is given at
        // once so that the caller is not left waiting.
        if (!interstitial) {
            answer->Resolve(watched);
            return;
        }
        // The interstitial only delays the answer: however it settles, the result stays that of
        // the rewarded ad.
        interstitial->Always([answer, watched] { answer->Resolve(watched); });
    };
    rewarded->Done([afterInterstitial](const bool& watched) { afterInterstitial(watched); });
    rewarded->Catch([afterInterstitial](const std::exception_ptr&) { afterInterstitial(false); });
    return answer;
}

// The slices' colours, in turn around the wheel; the top prize has its own.
const Engine::Color PALETTE[] = {{0.96f, 0.26f, 0.40f, 1.0f}, {0.20f, 0.62f, 0.98f, 1.0f},
                                 {0.30f, 0.82f, 0.42f, 1.0f}, {1.00f, 0.62f, 0.16f, 1.0f},
                                 {0.62f, 0.36f, 0.96f, 1.0f}, {0.10f, 0.80f, 0.80f, 1.0f}};
const Engine::Color TOP_PRIZE{1.0f, 0.80f, 0.18f, 1.0f};

Brevanto::Core::IAdsManager* AppAds() {
    Brevanto::Core::IApp* app = App<>::Core();
    return app != nullptr ? app->GetModule<Brevanto::Core::IAdsManager>() : nullptr;
}

}  // namespace

void FortuneWheelWindow::SetAdShower(AdShower shower) {
    Shower() = std::move(shower);
}

FortuneWheelWindow::AdShower FortuneWheelWindow::AdsOf(Brevanto::Core::IAdsManager* ads) {
    // The returned function keeps the raw pointer, so the ads module must outlive every use of it.
    return [ads]() -> IPromisePtr<bool> {
        if (ads == nullptr) return Promise<bool>::Resolved(false);
        return ThenInterstitial(ads->ShowRewardedWithLoadingWindow(LOTTERY_ID), ads);
    };
}

void FortuneWheelWindow::SetRandomSeed(std::optional<std::uint32_t> seed) {
    Seed() = seed;
}

void FortuneWheelWindow::Init(Brevanto::Windows::WindowsManager* manager) {
    Window::Init(manager);
    // The seed is read once here, so a later SetRandomSeed affects only windows initialised after
    // it.
    random_.seed(Seed().value_or(std::random_device{}()));
    motion_ = SpinMotion(maxSpinSpeed_, spinAcceleration_);
    if (Engine::UI::Button* spin = spinButton_.Get())
        spin->OnClick().AddListener(this, &FortuneWheelWindow::Spin);
}

void FortuneWheelWindow::OnAppInitialized() {
    Window::OnAppInitialized();
    Brevanto::Core::IApp* app = App<>::Core();
    wallet_ = app != nullptr ? app->GetModule<Brevanto::Core::IWalletManager>() : nullptr;
    // The wheel is where the running application starts the lottery service.
    Lottery::Init();
    if (app != nullptr && app->Boot() != nullptr)
        paused_ = app->Boot()->OnPaused().Subscribe(this, &FortuneWheelWindow::OnPaused);
}

void FortuneWheelWindow::OnStartShowing() {
    Window::OnStartShowing();
    SetMessage("");
    if (!Lottery::Initialized()) {
        if (Engine::GameObject* loading = loadingState_.Get()) loading->SetActive(true);
        if (Engine::GameObject* ready = readyState_.Get()) ready->SetActive(false);
        // A start-up that failed (no connection) is tried again with this showing.
        Lottery::Init();
    }
    // Raised even when the service is already running, so each showing gets a new drawing from the
    // next Update.
    waitingForLottery_ = true;
}

void FortuneWheelWindow::OnStartHiding() {
    Window::OnStartHiding();
}

void FortuneWheelWindow::OnHidden() {
    Window::OnHidden();
    // A spin given up on (the window closed or hid after a failed enrolment) ends here.
    motion_.Stop();
    // Hiding raises the id as well, so an ad answered after the window closed cannot start the
    // wheel.
    ++spinId_;
    waitingForLottery_ = false;
}

// The bound is inclusive and must not be negative: Uniform(3) gives 0, 1, 2 or 3.
int FortuneWheelWindow::Uniform(int bound) {
    return std::uniform_int_distribution<int>(0, bound)(random_);
}

// Callers use a position in this list as an index into numbersBuffer_, so both have to keep the
// same order.
std::vector<FortuneWheelReward*> FortuneWheelWindow::Segments() const {
    std::vector<FortuneWheelReward*> segments;
    if (Brevanto::Utils::UI::ElementSet* set = rewardSet_.Get()) {
        for (FortuneWheelReward* segment : set->GetActiveElements<FortuneWheelReward>())
            if (segment != nullptr) segments.push_back(segment);
    }
    return segments;
}

// An empty text also switches the label's object off, which is how a message is cleared.
void FortuneWheelWindow::SetMessage(const std::string& text) {
    if (Engine::UI::Text* message = messageText_.Get()) {
        message->SetText(text);
        message->GameObject()->SetActive(!text.empty());
    }
}

// Without a wallet module the balance reads 0.
void FortuneWheelWindow::WriteBalance() {
    if (Engine::UI::Text* glimmets = glimmetsText_.Get())
        glimmets->SetText(std::to_string(wallet_ != nullptr ? wallet_->Credits().Value() : 0));
}

void FortuneWheelWindow::ShowError(const std::string& text) {
    // With this flag down, Spin and RefreshTexts return early, so the cooldown ticks in Update do
    // not bring the hidden spin button back.
    drawn_ = false;
    if (Engine::GameObject* loading = loadingState_.Get()) loading->SetActive(false);
    if (Engine::GameObject* ready = readyState_.Get()) ready->SetActive(true);
    if (Engine::UI::Button* spin = spinButton_.Get()) spin->GameObject()->SetActive(false);
    if (Engine::UI::Text* cooldown = cooldownText_.Get()) cooldown->GameObject()->SetActive(false);
    if (Engine::UI::Text* limit = limitText_.Get()) limit->SetText("");
    SetCloseButtonActive(true);
    SetMessage(text);
}

void FortuneWheelWindow::Draw() {
    WriteBalance();
    if (Engine::GameObject* loading = loadingState_.Get()) loading->SetActive(false);
    if (Engine::GameObject* ready = readyState_.Get()) ready->SetActive(true);
    // The old values and winner go before the configuration is checked, so a failed check leaves
    // none from an earlier drawing.
    numbersBuffer_.clear();
    winner_.reset();
    const QuarvexSDK::Lottery::Configs::InstantLotteryConfig* config =
        Lottery::Instant().GetConfig(LOTTERY_ID);
    if (config == nullptr) {
        Engine::Log::Error(CONFIG_MISSING_LOG);
        ShowError(NOT_AVAILABLE_TEXT);
        return;
    }
    try {
        numbersBuffer_ = WheelValues(*config, rewardsAmount_, [this](int bound) { return Uniform(bound); });
    } catch (const WheelError& error) {
        Engine::Log::Error(std::string("Fortune wheel: ") + error.what());
        ShowError(NOT_AVAILABLE_TEXT);
        return;
    }
    if (numbersBuffer_.empty()) {
        Engine::Log::Error("Fortune wheel: the lottery '" + std::string(LOTTERY_ID) + "' has no prize");
        ShowError(NOT_AVAILABLE_TEXT);
        return;
    }
    Brevanto::Utils::UI::ElementSet* set = rewardSet_.Get();
    if (set == nullptr) {
        ShowError(NOT_AVAILABLE_TEXT);
        return;
    }
    set->SetUp<FortuneWheelReward>(numbersBuffer_);
    set->Transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (Engine::UI::Button* spin = spinButton_.Get()) spin->SetInteractable(true);
    SetCloseButtonActive(true);
    const int count = static_cast<int>(numbersBuffer_.size());
    int index = 0;
    for (FortuneWheelReward* segment : Segments()) {
        segment->Transform()->SetLocalEulerAngles(
            {0.0f, 0.0f, static_cast<float>(SegmentAngle(index, count))});
        if (Engine::UI::Image* slice = segment->Slice()) {
            // Each slice covers its own step, centred on the segment's axis.
            slice->SetFillAmount(1.0f / static_cast<float>(count));
            const bool top = index == TopPrizeIndex(config->possibleRewards.front().amount);
            // The palette repeats after its last colour: with eight segments, 6 and 7 take the
            // first two colours again.
            slice->SetColor(top ? TOP_PRIZE : PALETTE[static_cast<std::size_t>(index) % std::size(PALETTE)]);
            // With eight segments the fill is 0.125, a slice of 45 degrees, and the turn of -22.5
            // degrees puts its middle on the axis.
            slice->Transform()->SetLocalEulerAngles({0.0f, 0.0f, -180.0f / static_cast<float>(count)});
        }
        ++index;
    }
    // Must come before RefreshTexts, which does nothing until the wheel counts as drawn.
    drawn_ = true;
    RefreshTexts();
}

// Finds the first segment showing the amount, so just one slice gets the top colour even if the
// amount appears twice; -1 matches no segment.
int FortuneWheelWindow::TopPrizeIndex(int firstPrize) const {
    for (std::size_t i = 0; i < numbersBuffer_.size(); ++i)
        if (numbersBuffer_[i] == firstPrize) return static_cast<int>(i);
    return -1;
}

void FortuneWheelWindow::RefreshTexts() {
    if (!Lottery::Initialized() || !drawn_) return;
    auto& instant = Lottery::Instant();
    const bool onCooldown = instant.IsOnCooldown(LOTTERY_ID);
    const TimeSpan cooldown = instant.GetLotteryCooldown(LOTTERY_ID);
    if (Engine::UI::Text* text = cooldownText_.Get()) {
        text->GameObject()->SetActive(onCooldown);
        text->SetText("Next spin in " + Brevanto::Utils::UIExtentions::ToTimerString(cooldown));
    }
    // Remembers the time on display for Update to compare with. If a cooldown of 60 minutes begins
    // while the wheel still turns, Update computes 0 minus 60 minutes, which is below one second,
    // so the texts wait for EndSpin.
    updatedCooldown_ = onCooldown ? cooldown : TimeSpan::zero();
    if (Engine::UI::Button* spin = spinButton_.Get()) spin->GameObject()->SetActive(!onCooldown);
    if (Engine::UI::Text* limit = limitText_.Get()) {
        const QuarvexSDK::Lottery::Configs::InstantLotteryConfig* config = instant.GetConfig(LOTTERY_ID);
        const int maximum = config != nullptr ? config->maximumAttempts : 0;
        // The service reports the attempts left, so the used ones are derived: a maximum of 5 with
        // 3 left reads 2/5.
        const int used = maximum - instant.GetLotteryAttemptsLeft(LOTTERY_ID);
        limit->SetText("Spins today: " + std::to_string(used) + "/" + std::to_string(maximum));
    }
}

void FortuneWheelWindow::Update() {
    // This writes the angle computed in the previous frame, so the final angle reaches the screen
    // one frame after the motion is done.
    if (Brevanto::Utils::UI::ElementSet* set = rewardSet_.Get())
        set->Transform()->SetLocalEulerAngles({0.0f, 0.0f, angle_});
    if (waitingForLottery_ && Lottery::Initialized()) {
        waitingForLottery_ = false;
        Draw();
    }
    if (motion_.CurrentPhase() != SpinMotion::Phase::Idle &&
        motion_.CurrentPhase() != SpinMotion::Phase::Done) {
        angle_ = motion_.Step(angle_, Engine::Time::DeltaTime());
        // The phase check above skips a motion that is done, so EndSpin runs once for each
        // landing.
        if (motion_.CurrentPhase() == SpinMotion::Phase::Done) EndSpin();
    }
    if (updatedCooldown_ && Lottery::Initialized()) {
        const TimeSpan current = Lottery::Instant().GetLotteryCooldown(LOTTERY_ID);
        // The texts are rewritten only after a full second has passed: with 90 s on display, 89.4
        // s left changes nothing and 89 s redraws.
        if (*updatedCooldown_ - current >= std::chrono::seconds(1)) {
            RefreshTexts();
            updatedCooldown_ = current;
        }
    }
}

void FortuneWheelWindow::Spin() {
    Engine::UI::Button* spin = spinButton_.Get();
    // While the ad is awaited the motion has not started and Spinning() is still false; the
    // disabled button is what stops a second spin then.
    if (!drawn_ || Spinning() || (spin != nullptr && !spin->Interactable())) return;
    if (spin != nullptr) spin->SetInteractable(false);
    reward_ = 0;
    SetMessage("");
    // The callbacks below carry this id and a weak handle, because the window may be hidden, spun
    // again or destroyed before an answer arrives.
    const std::uint64_t id = ++spinId_;
    Engine::WeakHandle<FortuneWheelWindow> self(this);
    IPromisePtr<bool> watched;
    try {
        watched = Shower()
                      ? Shower()()
                      : ThenInterstitial(Quarvex::ShowRewardedAd(std::string(LOTTERY_ID), false), AppAds());
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
        // A throw is treated as an ad not watched, so the usual path enables the button again and
        // shows the message.
        watched = Promise<bool>::Resolved(false);
    }
    auto answered = [self, id](bool ok) {
        FortuneWheelWindow* window = self.Get();
        if (window == nullptr || window->spinId_ != id) return;
        if (!ok) {
            if (Engine::UI::Button* button = window->spinButton_.Get()) button->SetInteractable(true);
            window->SetMessage(AD_NOT_AVAILABLE_TEXT);
            return;
        }
        // Closing is barred while the wheel turns; EndSpin gives the button back.
        window->SetCloseButtonActive(false);
        window->motion_ = SpinMotion(window->maxSpinSpeed_, window->spinAcceleration_);
        const float cruise = std::uniform_real_distribution<float>(1.0f, 3.0f)(window->random_);
        // The wheel turns before the prize is known. Start has to precede the enrolment, because
        // OnEnrolled calls Land on this same motion whenever the answer comes.
        window->motion_.Start(Engine::Time::FixedDeltaTime(), cruise);
        if (!Lottery::Initialized()) {
            window->OnEnrolled(-1);
            return;
        }
        Lottery::Instant()
            .Enroll(LOTTERY_ID)
            ->Done([self, id](const QuarvexSDK::Lottery::Models::LotteryResult& result) {
                FortuneWheelWindow* current = self.Get();
                if (current == nullptr || current->spinId_ != id) return;
                // Every failure becomes -1, which keeps 0 free for a valid enrolment that paid
                // nothing.
                current->OnEnrolled(result.type == QuarvexSDK::Lottery::Models::LotteryResultType::Success
                                        ? result.rewardAmount
                                        : -1);
            });
    };
    watched->Done([answered](const bool& ok) { answered(ok); });
    watched->Catch([answered](const std::exception_ptr&) { answered(false); });
}

void FortuneWheelWindow::OnEnrolled(int reward) {
    if (reward < 0) {
        // The motion ends with the hide; the buttons come back with the next drawing.
        Hide();
        if (Brevanto::Core::IApp* app = App<>::Core()) {
            if (auto* windows = app->GetModule<Brevanto::Core::IWindowsManager>())
                windows->Show<Brevanto::Utils::UI::PopUpWindow, std::string>("generic_error");
        }
        return;
    }
    reward_ = reward;
    // The first shown value stands in for the top prize only when the configuration is gone or
    // lists no reward, and 0 when nothing is shown either.
    int firstPrize = numbersBuffer_.empty() ? 0 : numbersBuffer_.front();
    if (const auto* config = Lottery::Instant().GetConfig(LOTTERY_ID);
        config != nullptr && !config->possibleRewards.empty())
        firstPrize = config->possibleRewards.front().amount;
    const WheelTarget target = TargetFor(numbersBuffer_, reward, firstPrize);
    if (target.rewritten) {
        // The back-end paid an amount no segment shows: that segment now shows it.
        numbersBuffer_[static_cast<std::size_t>(target.index)] = reward;
        std::vector<FortuneWheelReward*> segments = Segments();
        if (target.index < static_cast<int>(segments.size()))
            segments[static_cast<std::size_t>(target.index)]->SetUp(reward);
    }
    // Kept until the motion is done, when EndSpin uses it to find the segment to pulse.
    winner_ = target.index;
    motion_.Land(target.angle);
}

void FortuneWheelWindow::EndSpin() {
    std::vector<FortuneWheelReward*> segments = Segments();
    // The winner is checked against the segments present now, since the list is fetched again
    // after the landing.
    if (winner_ && *winner_ < static_cast<int>(segments.size()))
        segments[static_cast<std::size_t>(*winner_)]->SetVictorious();
    RefreshTexts();
    if (Engine::UI::Button* spin = spinButton_.Get()) spin->SetInteractable(true);
    SetCloseButtonActive(true);
    // The balance is written after the landing rather than at enrolment, so the label does not
    // give the prize away while the wheel turns.
    WriteBalance();
    SetMessage(reward_ > 0 ? "You won " + std::to_string(reward_) + " Glimmets!"
                           : std::string(NO_PRIZE_TEXT));
}

// Schedules the reminder only for a cooldown with more than a minute to run.
void FortuneWheelWindow::OnPaused() {
    if (!Lottery::Initialized()) return;
    auto& instant = Lottery::Instant();
    if (!instant.IsOnCooldown(LOTTERY_ID)) return;
    const TimeSpan cooldown = instant.GetLotteryCooldown(LOTTERY_ID);
    // The limit itself is excluded: 60 s left schedules nothing, 61 s does.
    if (cooldown <= std::chrono::seconds(60)) return;
    Brevanto::Core::IApp* app = App<>::Core();
    auto* notifications = app != nullptr ? app->GetModule<Brevanto::Core::INotificationsManager>() : nullptr;
    if (notifications == nullptr) return;
    // The delay is the remaining cooldown in whole seconds, with any fraction cut off, so the
    // reminder falls due about when the next spin opens.
    notifications->ScheduleDefault("fortune_wheel_notification", "fortune_wheel_notification_message",
                                   std::chrono::duration_cast<std::chrono::seconds>(cooldown).count());
}

// Visits the template's parts and settings only; running state such as the angle, the winner and
// the spin id is left out.
void FortuneWheelWindow::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Window::VisitFields(visitor);
    visitor.Field("loadingState", loadingState_);
    visitor.Field("readyState", readyState_);
    visitor.Field("rewardSet", rewardSet_);
    visitor.Field("rewardsAmount", rewardsAmount_);
    visitor.Field("maxSpinSpeed", maxSpinSpeed_);
    visitor.Field("spinAcceleration", spinAcceleration_);
    visitor.Field("glimmetsText", glimmetsText_);
    visitor.Field("limitText", limitText_);
    visitor.Field("cooldownText", cooldownText_);
    visitor.Field("messageText", messageText_);
    visitor.Field("spinButton", spinButton_);
}

}  // namespace QuarvexSDK::FortuneWheel
