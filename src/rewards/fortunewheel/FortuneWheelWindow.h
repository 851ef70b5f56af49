#pragma once
// The fortune wheel's window: the instant lottery "fortune_wheel" played for a rewarded ad. A spin
// asks for the ad (through the facade), then enrols with the back-end while the wheel turns; the
// wheel slows down onto a segment showing the prize the back-end paid, which pulses. The window
// also shows the balance, the attempts used and the time to the next spin, schedules a reminder
// when the application pauses during a long cooldown, and starts the lottery service.
//
// Where the rules leave it open: a missing configuration shows an error text instead of a
// wheel; a prize no segment shows is written onto one segment; a zero prize stops as "No prize";
// the motion stops when the window hides; an ad that is not available says so.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "core/interfaces/IAdsManager.h"
#include "core/interfaces/IWalletManager.h"
#include "core/interfaces/TimeTypes.h"
#include "platform/engine/Connection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promise/Promise.h"
#include "rewards/fortunewheel/WheelLayout.h"
#include "ui/elements/ElementSet.h"
#include "ui/windows/Window.h"

namespace QuarvexSDK::FortuneWheel {

class FortuneWheelReward;

class FortuneWheelWindow : public Brevanto::Windows::Window {
public:
    static constexpr const char* LOTTERY_ID = "fortune_wheel";
    static constexpr const char* CONFIG_MISSING_LOG =
        "Lottery config not found! Make sure you have uploaded LotteryConfig to Playfab!";
    static constexpr const char* NOT_AVAILABLE_TEXT = "The fortune wheel is not available right now";
    static constexpr const char* AD_NOT_AVAILABLE_TEXT =
        "The ad is not available right now. Try again later!";
    static constexpr const char* NO_PRIZE_TEXT = "No prize this time. Try again!";

    // Shows the rewarded ad for the placement and answers whether it was watched, then the
    // interstitial; the default goes through the facade (false without an ads module).
    using AdShower = std::function<Brevanto::Promises::IPromisePtr<bool>()>;
    static void SetAdShower(AdShower shower);
    // An AdShower that plays both ads on `ads` as the wheel asks them, for a given ads module.
    static AdShower AdsOf(Brevanto::Core::IAdsManager* ads);
    // The seed of the shuffle and the cruise time; drawn from the device by default.
    static void SetRandomSeed(std::optional<std::uint32_t> seed);

    void Init(Brevanto::Windows::WindowsManager* manager) override;
    void OnAppInitialized() override;
    void OnStartShowing() override;
    void OnStartHiding() override;
    void OnHidden() override;
    void Update() override;

    // The spin button's click.
    void Spin();
    // The reminder check run when the application pauses.
    void OnPaused();

    // What the player sees, for tests and the demo.
    const std::vector<int>& Values() const { return numbersBuffer_; }
    float Angle() const { return angle_; }
    bool Spinning() const {
        return motion_.CurrentPhase() != SpinMotion::Phase::Idle &&
               motion_.CurrentPhase() != SpinMotion::Phase::Done;
    }
    std::optional<int> LastWinner() const { return winner_; }
    Engine::UI::Button* SpinButton() const { return spinButton_.Get(); }
    Engine::UI::Text* MessageText() const { return messageText_.Get(); }
    Engine::UI::Text* LimitText() const { return limitText_.Get(); }
    Engine::UI::Text* CooldownText() const { return cooldownText_.Get(); }
    Engine::UI::Text* GlimmetsText() const { return glimmetsText_.Get(); }
    int RewardsAmount() const { return rewardsAmount_; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

private:
    void Draw();
    void ShowError(const std::string& text);
    void RefreshTexts();
    void WriteBalance();
    void SetMessage(const std::string& text);
    void OnEnrolled(int reward);
    void EndSpin();
    std::vector<FortuneWheelReward*> Segments() const;
    int Uniform(int bound);
    int TopPrizeIndex(int firstPrize) const;

    Engine::WeakHandle<Engine::GameObject> loadingState_;
    Engine::WeakHandle<Engine::GameObject> readyState_;
    Engine::WeakHandle<Brevanto::Utils::UI::ElementSet> rewardSet_;
    int rewardsAmount_ = 8;
    float maxSpinSpeed_ = 720.0f;
    float spinAcceleration_ = 25.0f;
    Engine::WeakHandle<Engine::UI::Text> glimmetsText_;
    Engine::WeakHandle<Engine::UI::Text> limitText_;
    Engine::WeakHandle<Engine::UI::Text> cooldownText_;
    Engine::WeakHandle<Engine::UI::Text> messageText_;
    Engine::WeakHandle<Engine::UI::Button> spinButton_;

    float angle_ = 0.0f;
    int reward_ = 0;
    std::optional<Brevanto::Core::TimeSpan> updatedCooldown_;
    Brevanto::Core::IWalletManager* wallet_ = nullptr;
    std::vector<int> numbersBuffer_;
    bool waitingForLottery_ = false;
    bool drawn_ = false;
    // Counts spins, so that an answer for a spin the window gave up on is dropped.
    std::uint64_t spinId_ = 0;
    SpinMotion motion_{720.0f, 25.0f};
    std::optional<int> winner_;
    std::mt19937 random_;
    Engine::Connection paused_;
};

}  // namespace QuarvexSDK::FortuneWheel
