// The rewarded-ad loading window over the packaged template: its attempts on the manual clock,
// the answers that end a showing, the error box, and the player's close.

#include "ui/stock/AdLoadingWindow.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/interfaces/IAdsManager.h"
#include "promise/StatefulEvent.h"
#include "ui/stock/PopUpWindow.h"
#include "ui/stock/StockWindowsFixture.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

using Core::RewardedShowResult;

// An ad provider that answers each ShowRewarded with the next scripted result, or keeps it open
// when the script has run out, and notes when each attempt came.
class ScriptedAds : public Core::IAdsManager {
public:
    // The window under test calls ShowRewarded alone. The other overrides satisfy the interface:
    // events with the same payload share one object, which nothing here raises, and the remaining
    // promises come back already resolved.
    Core::IStatefulEvent<bool>& BannerShown() override { return banner; }
    Engine::Event<std::string>& OnRewardedShowStarted() override { return placementEvent; }
    Engine::Event<>& OnRewardedAdLoaded() override { return plainEvent; }
    Engine::Event<std::string>& OnRewardedSuccessfully() override { return placementEvent; }
    Engine::Event<std::string>& OnRewardedClosed() override { return placementEvent; }
    Engine::Event<std::string>& OnRewardedAttemptToShow() override { return placementEvent; }
    Engine::Event<>& OnRewardedAdRequested() override { return plainEvent; }
    Engine::Event<>& OnRewardedAdLoadingFailed() override { return plainEvent; }
    Engine::Event<Core::RewardedAdErrorArgs>& OnRewardedError() override { return errorEvent; }
    Engine::Event<>& OnInterstitialWatched() override { return plainEvent; }
    bool IsRewardedReady() override { return false; }
    void SetBannerShown(bool) override {}
    // The time and placement are noted before the answer is chosen, so an attempt that stays open
    // is counted too. A scripted answer is returned as a resolved promise, which lets the window
    // handle it within the same call.
    Promises::IPromisePtr<RewardedShowResult> ShowRewarded(std::string placementId) override {
        attempts.push_back(Engine::Time::RealtimeSinceStartupAsDouble());
        placements.push_back(std::move(placementId));
        if (script.empty()) {
            open = Promises::Promise<RewardedShowResult>::Create();
            return open;
        }
        const RewardedShowResult next = script.front();
        script.pop_front();
        return Promises::Promise<RewardedShowResult>::Resolved(next);
    }
    Promises::IPromisePtr<bool> ShowRewardedWithLoadingWindow(std::string) override {
        return Promises::Promise<bool>::Resolved(false);
    }
    Promises::IPromisePtr<> ShowInterstitial(std::string) override { return Promises::Promise<>::Resolved(); }
    bool IsInterstitialReady() override { return false; }
    bool IsBannerEnabled() const override { return false; }
    Promises::IPromisePtr<> Init() override { return Promises::Promise<>::Resolved(); }
    void SetUp(Core::IApp*) override {}
    std::vector<const Core::ModuleLink*> GetDependencies() override { return {}; }
    void Unload() override {}

    std::deque<RewardedShowResult> script;
    std::vector<double> attempts;
    std::vector<std::string> placements;
    // Null until an attempt finds the script empty, so a test can wait for it to know that an ad
    // is on screen, and then resolve it by hand.
    Promises::PromisePtr<RewardedShowResult> open;
    Core::StatefulEvent<bool> banner{false};
    Engine::Event<std::string> placementEvent;
    Engine::Event<> plainEvent;
    Engine::Event<Core::RewardedAdErrorArgs> errorEvent;
};

class AdLoadingWindowTest : public StockWindowsFixture {
protected:
    // The window gets a plain pointer to ads, so ads must outlive the showing. The delay between
    // attempts keeps its default, which the timings expected below put at two seconds.
    Promises::IPromisePtr<bool> ShowFor(ScriptedAds& ads, int attemptsCount = 5) {
        AdLoadingWindow::Args args;
        args.placementId = "quests_window";
        args.adsManager = &ads;
        args.attemptsCount = attemptsCount;
        return Manager().Show<AdLoadingWindow, AdLoadingWindow::Args, bool>(args);
    }
    // Reads a promise without waiting for it. A pending one returns early, since a callback left
    // on it would later write to a local that is gone; on a resolved one Done runs the callback
    // before returning, so value is filled in time.
    static std::optional<bool> Value(const Promises::IPromisePtr<bool>& promise) {
        std::optional<bool> value;
        if (promise->CurrentState() == Promises::PromiseState::Pending) return value;
        promise->Done([&](const bool& v) { value = v; });
        return value;
    }
    bool ErrorBoxShown() { return W<PopUpWindow>().IsShown(); }
};

// Runs each script to its end and checks the result, the number and spacing of the attempts, and
// whether the error box appears.
TEST_F(AdLoadingWindowTest, TheAnswersEndTheShowingAsTheyShould) {
    using R = RewardedShowResult;
    struct Case {
        const char* name;
        std::vector<R> answers;
        int attemptsCount;
        bool result;
        std::size_t attempts;
        bool errorBox;
        double firstToLast;  // seconds of real time from the first attempt to the last
    };
    // Five repeats are allowed after the first attempt, so five NotReady answers still leave a
    // sixth attempt to succeed.
    const std::vector<R> fiveNotReady(5, R::NotReady);
    std::vector<R> thenSuccess = fiveNotReady;
    thenSuccess.push_back(R::Success);
    // firstToLast is two seconds for each repeat: six attempts have five waits, 10 seconds, and
    // three attempts have two waits, 4 seconds. The error box is expected only where the repeats
    // run out; a cancelled showing ends without it.
    const Case cases[] = {
        {"watched at once", {R::Success}, 5, true, 1, false, 0.0},
        {"five not ready, then watched", thenSuccess, 5, true, 6, false, 10.0},
        {"never ready", std::vector<R>(6, R::NotReady), 5, false, 6, true, 10.0},
        {"errors count as not ready", {R::Error, R::Error, R::Success}, 5, true, 3, false, 4.0},
        {"cancelled on the third attempt", {R::NotReady, R::Error, R::Canceled}, 5, false, 3, false, 4.0},
        {"no repeats allowed", {R::NotReady}, 0, false, 1, true, 0.0},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAds ads;
        ads.script.assign(c.answers.begin(), c.answers.end());
        auto result = ShowFor(ads, c.attemptsCount);
        ASSERT_TRUE(driver_.StepUntil([&] { return Value(result).has_value(); }, 5000));
        EXPECT_EQ(*Value(result), c.result);
        ASSERT_EQ(ads.attempts.size(), c.attempts);
        // Attempts fall on frame steps, so their spacing is compared with a tolerance rather than
        // exactly.
        EXPECT_NEAR(ads.attempts.back() - ads.attempts.front(), c.firstToLast, 0.1);
        EXPECT_EQ(ads.placements.front(), "quests_window");
        // The result can arrive while the window is still hiding and the error box still coming
        // in, so both must settle before their state is read.
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(W<AdLoadingWindow>().IsShown());
        EXPECT_EQ(ErrorBoxShown(), c.errorBox);
        // No attempt after the end.
        driver_.AdvanceReal(3.0);
        // Three seconds outlast the two-second delay, so a repeat still waiting would have shown
        // up by now.
        EXPECT_EQ(ads.attempts.size(), c.attempts);
        // The box is closed here because it would otherwise stay up into the next case and spoil
        // its errorBox check.
        if (c.errorBox) {
            W<PopUpWindow>().Hide();
            ASSERT_TRUE(Settle());
        }
    }
}

TEST_F(AdLoadingWindowTest, TheFirstAttemptWaitsForTheShowAnimation) {
    ASSERT_TRUE(Start());
    ScriptedAds ads;
    ads.script = {RewardedShowResult::Success};
    auto result = ShowFor(ads);
    // The manager animates in real time: no attempt while the window is still coming in.
    EXPECT_TRUE(ads.attempts.empty());
    EXPECT_TRUE(Manager().IsShowingAnimation());
    const double shownAt = Engine::Time::RealtimeSinceStartupAsDouble();
    ASSERT_TRUE(driver_.StepUntil([&] { return !ads.attempts.empty(); }, 1000));
    // Not before the show animation had time to end.
    EXPECT_GT(ads.attempts.front() - shownAt, 0.1);
    // The scripted Success answers the attempt at once, so a few steps are enough here, unlike the
    // wait for the animation above.
    ASSERT_TRUE(driver_.StepUntil([&] { return Value(result).has_value(); }, 10));
    EXPECT_TRUE(*Value(result));
}

// Both closes fall in the delay between two attempts, when the window can be closed. The result
// then comes from CloseOpenResult, not from an answer of the ads manager.
TEST_F(AdLoadingWindowTest, ClosedByThePlayerItAnswersFalseAndStopsAsking) {
    const std::vector<std::pair<const char*, std::function<void(AdLoadingWindowTest&)>>> closers = {
        {"close button", [](AdLoadingWindowTest& t) { t.Press(t.W<AdLoadingWindow>(), "Panel/Close"); }},
        {"back key",
         [](AdLoadingWindowTest& t) {
             t.input_.Key(Engine::Input::KeyCode::Escape);
             t.driver_.Step();
         }},
    };
    ASSERT_TRUE(Start());
    for (const auto& [name, close] : closers) {
        SCOPED_TRACE(name);
        ScriptedAds ads;
        // One failure puts the window into its delay. If a second attempt came after all, it would
        // find the script empty, stay open and be counted.
        ads.script = {RewardedShowResult::NotReady};
        auto result = ShowFor(ads);
        ASSERT_TRUE(driver_.StepUntil([&] { return ads.attempts.size() == 1; }, 1000));
        close(*this);
        ASSERT_TRUE(driver_.StepUntil([&] { return Value(result).has_value(); }, 1000));
        EXPECT_FALSE(*Value(result));
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(W<AdLoadingWindow>().IsShown());
        // Longer than one delay, so a routine that survived the close would have asked again.
        driver_.AdvanceReal(5.0);
        EXPECT_EQ(ads.attempts.size(), 1u) << "the wait went on after the close";
        EXPECT_FALSE(ErrorBoxShown());
    }
}

// Checks both halves of the rule: the back key does nothing while the answer is awaited, and the
// answer that comes later still decides the result.
TEST_F(AdLoadingWindowTest, WhileAnAdPlaysTheWindowCannotBeClosedAndItsAnswerCounts) {
    ASSERT_TRUE(Start());
    ScriptedAds ads;  // no script: the first show stays open, as an ad on screen does
    auto result = ShowFor(ads);
    ASSERT_TRUE(driver_.StepUntil([&] { return ads.open != nullptr; }, 1000));
    EXPECT_TRUE(W<AdLoadingWindow>().Asking());
    input_.Key(Engine::Input::KeyCode::Escape);
    driver_.Step();
    // Gives a hide time to finish if the key had started one; otherwise IsShown might still be
    // true just because the window was on its way out.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(W<AdLoadingWindow>().IsShown());
    EXPECT_FALSE(Value(result).has_value());
    // Resolving runs the window's callback and then the result's promise in the same call, so the
    // value is read without a step. Only the hide animation needs Settle.
    ads.open->Resolve(RewardedShowResult::Success);
    EXPECT_EQ(Value(result), std::optional<bool>(true));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(W<AdLoadingWindow>().IsShown());
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
