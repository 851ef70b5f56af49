// The AdMob module over a scripted ads SDK: readiness, the events of a show in order, the
// outcomes of a show, the caches and their retries, one show at a time, interstitials, the
// banner, and the loading show without a window manager.

#include "integrations/ads/AdmobAdsManager.h"

#include <gtest/gtest.h>

#include "integrations/ads/AdsFixture.h"

namespace Brevanto::AdsTesting {
namespace {

using Core::RewardedShowResult;
using Engine::Log::Level;
using AdmobTest = AdsFixture;
using Strings = std::vector<std::string>;

// The unit ids expected while useTestAds is true. That is the default in AdmobConfig, so a
// configuration written without extra members selects them.
constexpr const char* TEST_REWARDED = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* TEST_INTERSTITIAL = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* TEST_BANNER = "ca-app-pub-3940256099942544/6300978111";

// StartAdmob returns before the scripted SDK has reported its initialization, and the loads are
// counted at that point. Firing onInitialized by hand afterwards shows that loading did not depend
// on it.
TEST_F(AdmobTest, StartsOneLoadOfEachKindWithTheTestUnitsAndWithoutWaitingForTheSdk) {
    AdmobAdsManager::AdmobAdsManager& ads = StartAdmob();
    EXPECT_EQ(sdk->initialized, 1);
    ASSERT_EQ(sdk->rewarded.size(), 1u);
    ASSERT_EQ(sdk->interstitials.size(), 1u);
    EXPECT_EQ(sdk->rewarded[0]->AdUnitId(), TEST_REWARDED);
    EXPECT_EQ(sdk->interstitials[0]->AdUnitId(), TEST_INTERSTITIAL);
    EXPECT_EQ(sdk->rewarded[0]->loads, 1);
    EXPECT_TRUE(sdk->banners.empty());
    EXPECT_FALSE(ads.IsRewardedReady());
    sdk->onInitialized();
    driver.Step();
    EXPECT_TRUE(log.Has(Level::Message, "Admob adapters fully initialized"));
}

// useTestAds has to be turned off explicitly, or the sample units would win over androidConfig.
// The position 0 in the JSON is expected to arrive at the SDK as Top.
TEST_F(AdmobTest, TheOwnUnitsAreUsedWhenTestAdsAreOff) {
    WriteAdmobConfig(R"("useTestAds":false,"showBanner":true,"androidConfig":{"rewardedAdUnitId":"own/r",)"
                     R"("interstitialUnitId":"own/i","bannerUnitId":"own/b","bannerPosition":0})");
    AdmobAdsManager::AdmobAdsManager& ads = StartAdmob();
    EXPECT_EQ(sdk->rewarded[0]->AdUnitId(), "own/r");
    EXPECT_EQ(sdk->interstitials[0]->AdUnitId(), "own/i");
    ads.SetBannerShown(true);
    ASSERT_EQ(sdk->banners.size(), 1u);
    EXPECT_EQ(sdk->banners[0]->AdUnitId(), "own/b");
    EXPECT_EQ(sdk->banners[0]->Position(), Engine::Ads::AdPosition::Top);
}

TEST_F(AdmobTest, WithAnEmptyCacheAShowStartsALoadAndAnswersNotReady) {
    AdmobAdsManager::AdmobAdsManager& ads = StartAdmob();
    // Empties the journal so that the list below holds only what the show itself raises.
    journal.Take();
    auto result = ads.ShowRewarded("quests_window");
    EXPECT_EQ(Value(result), RewardedShowResult::NotReady);
    EXPECT_EQ(journal.Take(), (Strings{"AttemptToShow(quests_window)", "Requested"}));
    // The load begun at start is still unanswered, so the show's own load is the second ad
    // created.
    EXPECT_EQ(sdk->rewarded.size(), 2u);
}

TEST_F(AdmobTest, AWatchedAdRaisesItsEventsInOrderAndResolvesBeforeItsClose) {
    AdmobAdsManager::AdmobAdsManager& ads = StartAdmob();
    sdk->rewarded[0]->Load();
    driver.Step();
    // The journal begins to follow the module only after the start, so the first load's request is
    // not in it. This Requested belongs to the second load, which begins before Loaded is raised
    // for the first.
    EXPECT_EQ(journal.Take(), (Strings{"Requested", "Loaded"}));  // the next load comes before
    ASSERT_TRUE(ads.IsRewardedReady());

    auto result = ads.ShowRewarded("fortune_wheel");
    // Writes the moment of resolution into the same journal as the events, so that one list can
    // prove the order of both.
    result->Done([&](const RewardedShowResult&) { journal.Add("resolved"); });
    EXPECT_TRUE(sdk->rewarded[0]->shown);
    sdk->rewarded[0]->Open();
    sdk->rewarded[0]->Earn();
    sdk->rewarded[0]->Close();
    ASSERT_TRUE(driver.StepUntil([&] { return Value(result).has_value(); }, 10));
    EXPECT_EQ(Value(result), RewardedShowResult::Success);
    // The whole list is compared, so an extra, missing or moved event fails the test. The promise
    // resolves before Closed, and Successfully comes last, after the request for another load.
    EXPECT_EQ(journal.Take(),
              (Strings{"AttemptToShow(fortune_wheel)", "ShowStarted(fortune_wheel)", "Requested", "resolved",
                       "Closed(fortune_wheel)", "Requested", "Successfully(fortune_wheel)"}));
    EXPECT_TRUE(log.Has(Level::Message, "Rewarded ad resolved. Reward earned: Success"));
}

TEST_F(AdmobTest, TheOutcomeOfAShowFollowsWhatTheAdReported) {
    // One row per way a show can end. The script plays the SDK's callbacks on the shown ad, and an
    // empty errorEvent skips the search for an error line.
    struct Case {
        const char* name;
        std::function<void(ScriptedRewarded&)> script;
        RewardedShowResult result;
        bool successEvent;
        std::string errorEvent;
    };
    const Case cases[] = {
        {"closed early", [](ScriptedRewarded& ad) { ad.Close(); }, RewardedShowResult::Canceled, false, ""},
        {"watched",
         [](ScriptedRewarded& ad) {
             ad.Earn();
             ad.Close();
         },
         RewardedShowResult::Success, true, ""},
        {"failed to show", [](ScriptedRewarded& ad) { ad.FailShow("Renderer gone"); },
         RewardedShowResult::Error, false, "Error(home,failed_showing,Renderer gone)"},
        {"rewarded, then failed",
         [](ScriptedRewarded& ad) {
             // A reward once earned is kept: the later failure still raises its Error event, but
             // the result stays Success and Successfully is raised once.
             ad.Earn();
             ad.FailShow("late");
         },
         RewardedShowResult::Success, true, "Error(home,failed_showing,late)"},
    };
    AdmobAdsManager::AdmobAdsManager& ads = StartAdmob();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before Load, because the load's completion starts another one and back() would
        // then be a different ad. The ads of earlier cases have been used up, so this is the one
        // the show picks.
        std::shared_ptr<ScriptedRewarded> next = sdk->rewarded.back();
        next->Load();
        driver.Step();
        // Drops the events of loading, so the counts below belong to this case's show alone.
        journal.Take();
        auto result = ads.ShowRewarded("home");
        c.script(*next);
        ASSERT_TRUE(driver.StepUntil([&] { return Value(result).has_value(); }, 10));
        EXPECT_EQ(Value(result), c.result);
        // Closed and Successfully are raised after the promise resolves, so further frames run
        // before the journal is read.
        driver.Step(2);
        const Strings events = journal.Take();
        // Counting, rather than searching, also catches an event raised twice.
        EXPECT_EQ(std::count(events.begin(), events.end(), "Successfully(home)"), c.successEvent ? 1 : 0);
        // Closed is expected once for every row, including the ad that failed to show.
        EXPECT_EQ(std::count(events.begin(), events.end(), "Closed(home)"), 1);
        if (!c.errorEvent.empty()) {
            EXPECT_NE(std::find(events.begin(), events.end(), c.errorEvent), events.end());
        }
        // A callback that comes after the show has ended changes nothing.
        next->Close();
        // Gives an effect of the repeated Close three frames to appear before the journal is
        // checked for silence.
        driver.Step(3);
        EXPECT_TRUE(journal.Take().empty());
    }
}

// Two loads overlap here and the older one finishes first. The ready count goes from 0 to 1 when
// the first loads, back to 0 when it is shown, and to 1 again when the second loads.
TEST_F(AdmobTest, ALoadThatEndsAfterANewerFillLandsInTheCacheAndTheNewerOneIsNotTakenForIt) {
    AdmobAdsManager::AdmobAdsManager& ads = StartAdmob();
    std::shared_ptr<ScriptedRewarded> first = sdk->rewarded[0];
    ads.ShowRewarded("a");  // not ready: a second fill replaces the slot while the first loads
    ASSERT_EQ(sdk->rewarded.size(), 2u);
    std::shared_ptr<ScriptedRewarded> second = sdk->rewarded[1];
    first->Load();
    driver.Step();
    EXPECT_EQ(ads.ReadyRewardedCount(), 1);
    EXPECT_TRUE(ads.RewardedLoadInFlight());  // the second is still loading, and stays in its slot
    // Only the first ad is loaded, so the show must take it. Showing the second would mean that
    // the newer, unfinished load was mistaken for the finished one.
    auto result = ads.ShowRewarded("a");
    EXPECT_TRUE(first->shown);
    EXPECT_FALSE(second->shown);
    first->Earn();
    first->Close();
    ASSERT_TRUE(driver.StepUntil([&] { return Value(result).has_value(); }, 10));
    EXPECT_EQ(Value(result), RewardedShowResult::Success);
    second->Load();
    driver.Step();
    EXPECT_EQ(ads.ReadyRewardedCount(), 1);
}

TEST_F(AdmobTest, TheCacheGrowsOneAdPerLoadUpToItsSizeAndTheInterstitialCacheHoldsOne) {
    AdmobAdsManager::AdmobAdsManager& ads = StartAdmob();
    for (int i = 0; i < 3; ++i) {
        // Checks that each completed load has started exactly one more: one ad exists before the
        // first pass, two before the second and three before the third.
        ASSERT_EQ(sdk->rewarded.size(), static_cast<std::size_t>(i + 1));
        sdk->rewarded.back()->Load();
        driver.Step();
        EXPECT_EQ(ads.ReadyRewardedCount(), i + 1);
    }
    // The third ad fills the default rewardedCacheSize of 3, so its completion starts no fourth
    // load.
    EXPECT_EQ(sdk->rewarded.size(), 3u);  // full: no further load
    EXPECT_FALSE(ads.RewardedLoadInFlight());
    sdk->interstitials[0]->Load();
    driver.Step(3);
    // One loaded interstitial is the limit here although interstitialCacheSize also defaults to 3,
    // and three frames pass without a second being created.
    EXPECT_EQ(ads.LoadedInterstitialCount(), 1);
    EXPECT_EQ(sdk->interstitials.size(), 1u);
}

TEST_F(AdmobTest, AFailedLoadIsReportedAndTriedAgainAfterItsDelay) {
    WriteAdmobConfig(R"("loadDelayAfterLoadingFailure":4)");
    AdmobAdsManager::AdmobAdsManager& ads = StartAdmob();
    sdk->rewarded[0]->FailLoad("No fill.");
    sdk->interstitials[0]->FailLoad("No fill.");
    driver.Step();
    // The error has an empty placement because no show was involved. The journal has no event for
    // a failed interstitial load, so both lines come from the rewarded ad.
    EXPECT_EQ(journal.Take(), (Strings{"Error(,failed_to_load,No fill.)", "LoadingFailed"}));
    EXPECT_FALSE(ads.RewardedLoadInFlight());
    // With a delay of 4 seconds, 3.5 must not be enough. The further 1.0 brings the total to 4.5,
    // by which time both kinds have been tried again.
    driver.AdvanceReal(3.5);
    EXPECT_EQ(sdk->rewarded.size(), 1u);
    driver.AdvanceReal(1.0);
    EXPECT_EQ(sdk->rewarded.size(), 2u);
    EXPECT_EQ(sdk->interstitials.size(), 2u);
    EXPECT_EQ(journal.Take(), (Strings{"Requested"}));
}

TEST_F(AdmobTest, ASecondShowWhileOneIsOnScreenAnswersAtOnce) {
    AdmobAdsManager::AdmobAdsManager& ads = StartAdmob();
    sdk->rewarded[0]->Load();
    sdk->interstitials[0]->Load();
    driver.Step();
    // Puts a second rewarded ad in the cache, so that the NotReady below is due to the open show
    // and not to an empty cache.
    sdk->rewarded[1]->Load();
    driver.Step();
    auto first = ads.ShowRewarded("a");
    // Read without a frame step in between: the refusal must already be settled when ShowRewarded
    // returns.
    EXPECT_EQ(Value(ads.ShowRewarded("b")), RewardedShowResult::NotReady);
    sdk->rewarded[0]->Close();
    ASSERT_TRUE(driver.StepUntil([&] { return Value(first).has_value(); }, 10));
    EXPECT_EQ(Value(first), RewardedShowResult::Canceled);

    ASSERT_EQ(ads.LoadedInterstitialCount(), 1);
    auto interstitial = ads.ShowInterstitial("a");
    EXPECT_EQ(Outcome(interstitial), "pending");
    // Showing the first interstitial has already created the next. Loading it proves that the
    // second show is refused because one is on screen, not for lack of an ad.
    sdk->interstitials[1]->Load();
    driver.Step();
    EXPECT_EQ(Outcome(ads.ShowInterstitial("b")), "rejected: Interstitial not ready");
    sdk->interstitials[0]->Close();
    ASSERT_TRUE(driver.StepUntil([&] { return Outcome(interstitial) != "pending"; }, 10));
    EXPECT_EQ(Outcome(interstitial), "resolved");
    EXPECT_EQ(journal.lines.back(), "InterstitialWatched");
}

// Covers both ways to fail: nothing loaded, which is rejected at once, and a failure reported by
// the SDK, whose message becomes the reason of the rejection.
TEST_F(AdmobTest, InterstitialsThatCannotShowAreRejectedAndNeverLeftPending) {
    AdmobAdsManager::AdmobAdsManager& ads = StartAdmob();
    EXPECT_EQ(Outcome(ads.ShowInterstitial("a")), "rejected: Interstitial not ready");
    sdk->interstitials[0]->Load();
    driver.Step();
    auto failing = ads.ShowInterstitial("a");
    sdk->interstitials[0]->FailShow("No window");
    ASSERT_TRUE(driver.StepUntil([&] { return Outcome(failing) != "pending"; }, 10));
    EXPECT_EQ(Outcome(failing), "rejected: No window");
}

TEST_F(AdmobTest, TheBannerIsMadeOnlyWhenTheConfigurationAllowsIt) {
    {
        AdmobAdsManager::AdmobAdsManager& ads = StartAdmob();
        ads.SetBannerShown(true);
        // The wish to show the banner is remembered even though the configuration prevents one
        // from being made.
        EXPECT_TRUE(ads.BannerShown().Value());
        EXPECT_TRUE(sdk->banners.empty());
        EXPECT_FALSE(ads.IsBannerEnabled());
        // The first application has to go before the second start, which reads the new
        // configuration. The scripted SDK is shared by both, so its banner list must still be
        // empty here for the index 0 used below.
        AdsApp::Unload();
        driver.Step();
    }
    WriteAdmobConfig(R"("showBanner":true)");
    AdmobAdsManager::AdmobAdsManager& ads = StartAdmob();
    ads.SetBannerShown(true);
    ASSERT_EQ(sdk->banners.size(), 1u);
    EXPECT_EQ(sdk->banners[0]->AdUnitId(), TEST_BANNER);
    // bannerPosition in androidConfig defaults to Top, so Bottom shows that the position used with
    // the test units does not come from that field.
    EXPECT_EQ(sdk->banners[0]->Position(), Engine::Ads::AdPosition::Bottom);
    // Hiding keeps the banner object. Showing it again makes the same one visible, and the list
    // stays at one entry.
    ads.SetBannerShown(false);
    EXPECT_FALSE(sdk->banners[0]->visible);
    ads.SetBannerShown(true);
    EXPECT_TRUE(sdk->banners[0]->visible);
    EXPECT_EQ(sdk->banners.size(), 1u);
    sdk->banners[0]->FailLoad();
    driver.Step();
    // A failed banner is replaced within 3.1 seconds, sooner than the default 5 seconds of
    // loadDelayAfterLoadingFailure, so the banner's retry does not wait for that setting.
    driver.AdvanceReal(3.1);
    ASSERT_EQ(sdk->banners.size(), 2u);
    EXPECT_TRUE(sdk->banners[0]->destroyed);
}

TEST_F(AdmobTest, WithoutAWindowManagerTheLoadingShowFallsBackToAPlainShow) {
    AdmobAdsManager::AdmobAdsManager& ads = StartAdmob();
    sdk->rewarded[0]->Load();
    driver.Step();
    auto watched = ads.ShowRewardedWithLoadingWindow("my_rewarded_placement");
    EXPECT_TRUE(log.Has(Level::Message, AdmobAdsManager::AdmobAdsManager::NO_LOADING_WINDOW));
    sdk->rewarded[0]->Earn();
    sdk->rewarded[0]->Close();
    ASSERT_TRUE(driver.StepUntil([&] { return Value(watched).has_value(); }, 10));
    // Value gives an empty optional for a pending promise, so comparing with a filled one tells an
    // answer of false from no answer.
    EXPECT_EQ(Value(watched), std::optional<bool>(true));
    EXPECT_EQ(Value(ads.ShowRewardedWithLoadingWindow("x")), std::optional<bool>(false));  // none ready
}

TEST_F(AdmobTest, InTheEditorRewardedShowsSucceedAtOnceAndNothingLoads) {
    // Set before the start because the module begins its loads while starting. The fixture's
    // destructor resets it for the next test.
    Engine::Device::Application::SetEditor(true);
    AdmobAdsManager::AdmobAdsManager& ads = StartAdmob();
    EXPECT_TRUE(sdk->rewarded.empty());
    EXPECT_TRUE(ads.IsRewardedReady());
    EXPECT_EQ(Value(ads.ShowRewarded("p")), RewardedShowResult::Success);
    // An editor show raises neither ShowStarted nor Closed, only the attempt and the success.
    EXPECT_EQ(journal.Take(), (Strings{"AttemptToShow(p)", "Successfully(p)"}));
    EXPECT_EQ(Outcome(ads.ShowInterstitial("p")), "rejected: Interstitial not ready");
}

TEST_F(AdmobTest, AnUnloadedModuleAnswersItsOpenShowAndIgnoresLateCallbacks) {
    AdmobAdsManager::AdmobAdsManager& ads = StartAdmob();
    sdk->rewarded[0]->Load();
    driver.Step();
    auto open = ads.ShowRewarded("p");
    // Holds the ad beyond the unload, so that its Close can still be called afterwards.
    std::shared_ptr<ScriptedRewarded> shown = sdk->rewarded[0];
    AdsApp::Unload();
    // The unload itself must settle the open show, as no frame runs before this check.
    EXPECT_EQ(Value(open), RewardedShowResult::Error);
    shown->Close();  // after the module is gone
    driver.Step(3);
}

}  // namespace
}  // namespace Brevanto::AdsTesting
