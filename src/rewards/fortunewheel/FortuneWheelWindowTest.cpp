// The packaged fortune-wheel window in the SDK's real start-up against the local back-end, with
// a scripted ads module: a watched ad spins the wheel onto the prize the back-end paid and
// starts the cooldown; an ad not watched sends nothing; the back-end refuses a spin during the
// cooldown.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/IWindowsManager.h"
#include "rewards/fortunewheel/FortuneWheelReward.h"
#include "rewards/fortunewheel/FortuneWheelWindow.h"
#include "rewards/lottery/Lottery.h"
#include "rewards/sdk/SdkBackendFixture.h"
#include "rewards/sdk/SdkTestDoubles.h"

namespace {

using QuarvexSDK::Quarvex;
using QuarvexSDK::QuarvexApp;
using QuarvexSDK::FortuneWheel::FortuneWheelWindow;
using QuarvexSDK::Lottery::Lottery;
using QuarvexSDK::Lottery::Models::LotteryResult;
using QuarvexSDK::Lottery::Models::LotteryResultType;

// One spin a day that always pays 40: a prize the wheel (100 and 1..3) does not show.
constexpr const char* CONFIG = R"({"instantLotteries": [
  {"id": "fortune_wheel", "maximumAttempts": 1, "cooldownMinutes": 60,
   "possibleRewards": [{"amount": 100, "chance": 0}, {"amount": 40, "chance": 1}],
   "condition": {"type": "", "targetAmount": 0},
   "giveConsolatoryPrize": true, "minConsolatoryPrize": 1, "maxConsolatoryPrize": 3}]})";

class FortuneWheelWindowTest : public QuarvexSDK::Testing::SdkBackendFixture {
protected:
    FortuneWheelWindowTest() {
        Lottery::ResetForTests();
        FortuneWheelWindow::SetRandomSeed(11);
        FortuneWheelWindow::SetAdShower(FortuneWheelWindow::AdsOf(&ads));
    }
    ~FortuneWheelWindowTest() override {
        FortuneWheelWindow::SetAdShower({});
        FortuneWheelWindow::SetRandomSeed(std::nullopt);
        Lottery::ResetForTests();
    }

    FortuneWheelWindow* Open() {
        WriteTitleData("LotteryConfig", CONFIG);
        StartBackend();
        Lottery::Init();
        EXPECT_TRUE(Started());
        Quarvex::ShowFortuneWheel();
        auto* windows = QuarvexApp::Main().GetModule<Brevanto::Core::IWindowsManager>();
        FortuneWheelWindow* window = windows != nullptr ? windows->GetWindow<FortuneWheelWindow>() : nullptr;
        EXPECT_NE(window, nullptr);
        if (window == nullptr) return nullptr;
        EXPECT_TRUE(Settle([&] { return window->IsShown() && !window->Values().empty(); }));
        return window;
    }
    std::string Player() {
        return server.Data().PlayerByCustomId(QuarvexApp::Main().Auth()->LoggedInCustomId()).value_or("");
    }

    QuarvexSDK::Testing::TestAds ads;
};

TEST_F(FortuneWheelWindowTest, AWatchedAdSpinsOntoThePaidPrizeAndStartsTheCooldown) {
    FortuneWheelWindow* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Values().size(), 8u);
    EXPECT_EQ(window->LimitText()->GetText(), "Spins today: 0/1");
    const int before = QuarvexApp::Main().Wallet()->Credits().Value();

    window->SpinButton()->Press();
    EXPECT_EQ(ads.rewardedPlacements, std::vector<std::string>{"fortune_wheel"});
    EXPECT_EQ(ads.interstitialPlacements, std::vector<std::string>{"fortune_wheel"});
    ASSERT_TRUE(window->Spinning());
    EXPECT_FALSE(window->SpinButton()->Interactable());
    ASSERT_TRUE(Settle([&] { return !window->Spinning(); }, 5000));

    // The wheel rests with the paid prize under the pointer, written onto a segment.
    ASSERT_TRUE(window->LastWinner().has_value());
    EXPECT_EQ(window->Values()[static_cast<std::size_t>(*window->LastWinner())], 40);
    // The winner's own rotation plus the wheel's ends close to zero: under the pointer.
    const float rest = std::fmod(
        window->Angle() + 22.0f + 45.0f * static_cast<float>(*window->LastWinner()) + 36000.0f, 360.0f);
    EXPECT_TRUE(rest < 30.0f || rest > 330.0f) << window->Angle();
    EXPECT_EQ(QuarvexApp::Main().Wallet()->Credits().Value(), before + 40);
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, before + 40);
    EXPECT_EQ(window->GlimmetsText()->GetText(), std::to_string(before + 40));
    EXPECT_EQ(window->MessageText()->GetText(), "You won 40 Glimmets!");

    // The cooldown: the spin button gives way to the time left, and the back-end refuses.
    EXPECT_TRUE(Lottery::Instant().IsOnCooldown("fortune_wheel"));
    EXPECT_FALSE(window->SpinButton()->GameObject()->ActiveSelf());
    EXPECT_TRUE(window->CooldownText()->GameObject()->ActiveSelf());
    EXPECT_EQ(window->CooldownText()->GetText().rfind("Next spin in ", 0), 0u);
    EXPECT_EQ(window->LimitText()->GetText(), "Spins today: 1/1");
    std::optional<LotteryResult> refused;
    Lottery::Instant().Enroll("fortune_wheel")->Done([&](const LotteryResult& r) { refused = r; });
    ASSERT_TRUE(Settle([&] { return refused.has_value(); }));
    EXPECT_EQ(refused->type, LotteryResultType::InvalidRequest);
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, before + 40);
}

TEST_F(FortuneWheelWindowTest, AnAdNotWatchedSaysSoAndSendsNothing) {
    FortuneWheelWindow* window = Open();
    ASSERT_NE(window, nullptr);
    ads.rewardedResult = false;
    window->SpinButton()->Press();
    SettleFrames(5);
    EXPECT_FALSE(window->Spinning());
    EXPECT_EQ(ads.interstitialPlacements.size(), 1u);  // still asked for
    EXPECT_TRUE(window->SpinButton()->Interactable());
    EXPECT_EQ(window->MessageText()->GetText(), FortuneWheelWindow::AD_NOT_AVAILABLE_TEXT);
    EXPECT_EQ(Lottery::Instant().GetLotteryAttemptsLeft("fortune_wheel"), 1);
}

}  // namespace
