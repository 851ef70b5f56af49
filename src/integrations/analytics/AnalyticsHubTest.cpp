// The analytics hub between the AdMob module (over a scripted ads SDK) and its service modules:
// the order of its log lines and submodule calls, the first-time flags, the AppMetrica events
// as written to the event log, a submodule that throws, and a hub without an ad provider.

#include "integrations/analytics/AnalyticsHub.h"

#include <gtest/gtest.h>

#include <optional>

#include "integrations/analytics/AnalyticsFixture.h"

namespace Brevanto::AnalyticsTesting {
namespace {

using Core::RewardedShowResult;
using Engine::Log::Level;
using Strings = std::vector<std::string>;

// Must equal the name under which the fixture registers the recorder, since the template finds the
// component by this string.
constexpr const char* RECORDING = "Brevanto.Tests.RecordingAnalytics";

// Adds the common start with ads and a full rewarded-ad run to the fixture. Tests that need
// another set of modules write their own template and call StartWith themselves.
class AnalyticsHubTest : public AnalyticsFixture {
protected:
    // Recorders "First" and "Second" around the AppMetrica module, the hub after the AdMob module.
    Core::IAdsManager& StartWithAds() {
        // The object name "AppMetrica" and the path passed beside it belong together: renaming one
        // without the other breaks the component reference.
        WriteHubTemplate({{"First", Component(RECORDING)},
                          {"AppMetrica", AppMetricaObject("/AnalyticsHub/AppMetrica")},
                          {"Second", Component(RECORDING)}});
        // The AdMob module comes before the hub, so the hub can subscribe during its own OnInit.
        hub = StartWith({AdmobLink(), HubLink()});
        if (hub == nullptr) throw std::runtime_error("the application did not start");
        // Startup may already have logged or called something, so both records start empty for the
        // test.
        Calls().clear();
        log.Clear();
        return *AnalyticsApp::Main().GetModule<Core::IAdsManager>();
    }

    // One rewarded ad loaded, shown and watched to its reward; answers the show's result.
    std::optional<RewardedShowResult> WatchRewarded(Core::IAdsManager& ads, const std::string& placement) {
        std::shared_ptr<AdsTesting::ScriptedRewarded> ad;
        // Takes the last ad that was requested and not yet shown. After one ad has been watched
        // this skips it and finds the one requested next.
        for (const auto& candidate : sdk->rewarded)
            if (!candidate->shown && candidate->loads > 0) ad = candidate;
        if (!ad) return std::nullopt;
        ad->Load();
        // A frame passes between the load and the show so that the module can take in the loaded
        // callback.
        driver.Step();
        auto result = ads.ShowRewarded(placement);
        // The scripted ad does nothing on Show, so the test plays the network's part: open,
        // reward, close, in that order.
        ad->Open();
        ad->Earn();
        ad->Close();
        // The result is settled over the following frames, not inside Close.
        driver.Step(3);
        std::optional<RewardedShowResult> value;
        // A show that is still pending or was rejected gives nullopt, which compares unequal to
        // Success and fails the caller's assertion instead of blocking it.
        if (result->CurrentState() == Promises::PromiseState::Resolved)
            result->Done([&](const RewardedShowResult& r) { value = r; });
        return value;
    }

    AnalyticsHub::AnalyticsHub* hub = nullptr;
};

// Watches two ads in one run: the first must set the flag and add the first-time call, the second
// must find the flag and add nothing. The different placements keep the two sets of expected
// strings apart.
TEST_F(AnalyticsHubTest, TheFirstRewardedSuccessAddsTheFirstTimeCallsAndTheSecondDoesNot) {
    Core::IAdsManager& ads = StartWithAds();
    ASSERT_TRUE(hub->FollowsAds());
    EXPECT_FALSE(Engine::Prefs::Store::Default().HasKey(AnalyticsHub::AnalyticsHub::WATCHED_AD));

    ASSERT_EQ(WatchRewarded(ads, "fortune_wheel"), RewardedShowResult::Success);
    // The FIRST line comes after the SUCCESS line because LogRewardedVideoSuccess writes its own
    // line before it checks the flag. The submodule calls below are the other way round, as the
    // first-time call is passed on before the success itself.
    EXPECT_EQ(HubLines(), (Strings{"ANALYTICS REWARDED ATTEMPT: fortune_wheel",
                                   "ANALYTICS REWARDED STARTED: fortune_wheel",
                                   "ANALYTICS REWARDED SUCCESS: fortune_wheel",
                                   "ANALYTICS FIRST REWARDED SUCCESS: fortune_wheel"}));
    EXPECT_EQ(
        Calls(),
        (Strings{"First:LogRewardedVideoAttemptToShow(fortune_wheel)",
                 "Second:LogRewardedVideoAttemptToShow(fortune_wheel)",
                 "First:LogRewardedVideoStarted(fortune_wheel)",
                 "Second:LogRewardedVideoStarted(fortune_wheel)", "First:LogFirstAdWatched(fortune_wheel)",
                 "Second:LogFirstAdWatched(fortune_wheel)", "First:LogRewardedVideoSuccess(fortune_wheel)",
                 "Second:LogRewardedVideoSuccess(fortune_wheel)"}));
    EXPECT_EQ(Engine::Prefs::Store::Default().GetInt(AnalyticsHub::AnalyticsHub::WATCHED_AD), 1);
    // Shows that the flag was saved and not merely set.
    EXPECT_FALSE(Engine::Prefs::Store::Default().HasUnsavedChanges());

    Calls().clear();
    log.Clear();
    ASSERT_EQ(WatchRewarded(ads, "quests_window"), RewardedShowResult::Success);
    EXPECT_EQ(HubLines(), (Strings{"ANALYTICS REWARDED ATTEMPT: quests_window",
                                   "ANALYTICS REWARDED STARTED: quests_window",
                                   "ANALYTICS REWARDED SUCCESS: quests_window"}));
    EXPECT_EQ(Calls(), (Strings{"First:LogRewardedVideoAttemptToShow(quests_window)",
                                "Second:LogRewardedVideoAttemptToShow(quests_window)",
                                "First:LogRewardedVideoStarted(quests_window)",
                                "Second:LogRewardedVideoStarted(quests_window)",
                                "First:LogRewardedVideoSuccess(quests_window)",
                                "Second:LogRewardedVideoSuccess(quests_window)"}));

    // AppMetrica heard one success per watched ad, each a line with its time.
    const auto events = EventLog();
    // Two ads give two lines: attempts, starts and the first-time call write no event of their
    // own.
    ASSERT_EQ(events.size(), 2u);
    for (const auto& line : events) {
        EXPECT_EQ(line.at("event"), "rewarded_ad_success");
        // The two fields are the event name and the time.
        EXPECT_EQ(line.size(), 2u) << line.dump();  // the placement is not sent
        const std::string time = line.at("time").get<std::string>();
        // Ten characters of date, the T, twelve of time with milliseconds and the Z make 24.
        EXPECT_EQ(time.size(), 24u) << time;  // 2026-12-29T18:47:39.125Z
        EXPECT_EQ(time.back(), 'Z');
    }
}

TEST_F(AnalyticsHubTest, AppMetricaHearsInterstitialsAndSuccessesButNoErrors) {
    Core::IAdsManager& ads = StartWithAds();
    // A rewarded load that fails before any show reports the error with an empty placement.
    sdk->rewarded[0]->FailLoad("No fill");
    driver.Step();
    // The line ends in a space because the placement after the colon is empty.
    EXPECT_EQ(HubLines(), (Strings{"ANALYTICS REWARDED ERROR: "}));
    EXPECT_EQ(Calls(), (Strings{"First:LogRewardedVideoError(,failed_to_load,No fill)",
                                "Second:LogRewardedVideoError(,failed_to_load,No fill)"}));
    // Both recorders got the error while the AppMetrica module between them wrote nothing, so the
    // error is left out by that module and not by the hub.
    EXPECT_TRUE(EventLog().empty());

    // The failed rewarded load does not hold up the interstitial, which is loaded and shown on its
    // own.
    sdk->interstitials[0]->Load();
    driver.Step();
    auto interstitial = ads.ShowInterstitial("general_ad");
    sdk->interstitials[0]->Close();
    driver.Step(3);
    ASSERT_EQ(interstitial->CurrentState(), Promises::PromiseState::Resolved);
    // Only the last line is compared, since the error line from the first part is still in the
    // log.
    EXPECT_EQ(HubLines().back(), "ANALYTICS INTERSTITIAL WATCHED");
    EXPECT_EQ(EventNames(), (Strings{"interstitial_watched"}));

    driver.Jump(6.0);  // the failed rewarded load is tried again
    driver.Step(2);
    // After the retry an unshown ad with a request is waiting again, which is what WatchRewarded
    // looks for.
    ASSERT_EQ(WatchRewarded(ads, "general_ad"), RewardedShowResult::Success);
    EXPECT_EQ(EventNames(), (Strings{"interstitial_watched", "rewarded_ad_success"}));
}

// Runs the same two purchases against an empty store and against one that holds the flag with the
// value 0. The second case separates "key present" from "value is not zero": a check on the value
// would report a first purchase there.
TEST_F(AnalyticsHubTest, OnlyThePresenceOfAFlagCountsAndEachIsStoredOnce) {
    struct Case {
        const char* name;
        std::optional<int> stored;  // MadePurchase before the calls
        Strings lines;
        Strings calls;
    };
    const Case cases[] = {
        {"fresh device",
         std::nullopt,
         {"ANALYTICS PURCHASE EVENT: gems_100", "ANALYTICS FIRST PURCHASE EVENT: gems_100",
          "ANALYTICS PURCHASE EVENT: gems_500"},
         {"First:LogFirstPurchase(gems_100)", "Second:LogFirstPurchase(gems_100)",
          "First:LogPurchase(gems_100,EUR,2,t-1)", "Second:LogPurchase(gems_100,EUR,2,t-1)",
          "First:LogPurchase(gems_500,EUR,9,t-2)", "Second:LogPurchase(gems_500,EUR,9,t-2)"}},
        {"flag stored as 0",
         0,
         {"ANALYTICS PURCHASE EVENT: gems_100", "ANALYTICS PURCHASE EVENT: gems_500"},
         {"First:LogPurchase(gems_100,EUR,2,t-1)", "Second:LogPurchase(gems_100,EUR,2,t-1)",
          "First:LogPurchase(gems_500,EUR,9,t-2)", "Second:LogPurchase(gems_500,EUR,9,t-2)"}},
    };
    // No AdMob module is needed because the purchases are made directly on the hub.
    WriteHubTemplate({{"First", Component(RECORDING)}, {"Second", Component(RECORDING)}});
    hub = StartWith({HubLink()});
    ASSERT_NE(hub, nullptr);
    Engine::Prefs::Store& store = Engine::Prefs::Store::Default();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same hub serves both cases. That works because it asks the store on every purchase
        // and keeps no copy of the flag.
        store.DeleteAll();
        if (c.stored) store.SetInt(AnalyticsHub::AnalyticsHub::MADE_PURCHASE, *c.stored);
        Calls().clear();
        log.Clear();
        // Recorded as 2 and 9, since the recorder drops the fraction of the price.
        hub->LogPurchase("gems_100", "EUR", 2.99, "t-1");
        hub->LogPurchase("gems_500", "EUR", 9.99, "t-2");
        EXPECT_EQ(HubLines(), c.lines);
        EXPECT_EQ(Calls(), c.calls);
        // On a fresh device the hub has stored 1; in the other case the 0 must still be there, so
        // the hub did not write over it. The default of -1 would expose a missing key.
        EXPECT_EQ(store.GetInt(AnalyticsHub::AnalyticsHub::MADE_PURCHASE, -1), c.stored.value_or(1));
        // The two flags are independent: purchases must not mark an ad as watched.
        EXPECT_FALSE(store.HasKey(AnalyticsHub::AnalyticsHub::WATCHED_AD));
    }
}

TEST_F(AnalyticsHubTest, EveryOperationWritesItsLineThenReachesEachSubmodule) {
    WriteHubTemplate({{"First", Component(RECORDING)}, {"Second", Component(RECORDING)}});
    hub = StartWith({HubLink()});
    ASSERT_NE(hub, nullptr);
    // Without an ad module both attempts to subscribe find nothing, and the hub still works for
    // direct calls.
    EXPECT_FALSE(hub->FollowsAds());
    Calls().clear();
    // One parameter is passed, which the recorder shows as the count 1.
    hub->LogEvent("level_start", {{"level", std::int64_t{3}}});
    hub->LogLevelUp(7);
    hub->LogRewardedVideoError("quests_window", "failed_showing", "No window");
    EXPECT_EQ(HubLines(), (Strings{"ANALYTICS EVENT: level_start", "ANALYTICS LEVEL UP: 7",
                                   "ANALYTICS REWARDED ERROR: quests_window"}));
    // For each operation First comes before Second, and an operation has reached both before the
    // next one starts.
    EXPECT_EQ(Calls(), (Strings{"First:LogEvent(level_start,1)", "Second:LogEvent(level_start,1)",
                                "First:LogLevelUp(7)", "Second:LogLevelUp(7)",
                                "First:LogRewardedVideoError(quests_window,failed_showing,No window)",
                                "Second:LogRewardedVideoError(quests_window,failed_showing,No window)"}));
}

TEST_F(AnalyticsHubTest, ASubmoduleThatThrowsIsLoggedAndTheLaterOnesStillGetTheCall) {
    // The throwing module stands in the middle, so the test covers a submodule called before it as
    // well as one called after it.
    WriteHubTemplate({{"First", Component(RECORDING)},
                      {"Thrower", Component("Brevanto.Tests.ThrowingAnalytics")},
                      {"Second", Component(RECORDING)}});
    hub = StartWith({AdmobLink(), HubLink()});
    ASSERT_NE(hub, nullptr);
    auto& ads = *AnalyticsApp::Main().GetModule<Core::IAdsManager>();
    // A subscriber after the hub: an exception escaping the hub would stop the event before it.
    Strings after;
    // Subscribing after StartWith puts this handler behind the hub's, which subscribed during
    // startup.
    auto connection = ads.OnRewardedError().Subscribe(
        [&](Core::RewardedAdErrorArgs args) { after.push_back(args.errorMessage); });
    Calls().clear();
    log.Clear();

    // The error comes from the ad module's event, so the exception has to be stopped inside the
    // hub on its way through OnAdEvent.
    sdk->rewarded[0]->FailLoad("No fill");
    driver.Step();
    // The thrower is in the list because it records the call before it throws.
    EXPECT_EQ(Calls(), (Strings{"First:LogRewardedVideoError(,failed_to_load,No fill)",
                                "Thrower:LogRewardedVideoError(,failed_to_load,No fill)",
                                "Second:LogRewardedVideoError(,failed_to_load,No fill)"}));
    EXPECT_EQ(after, (Strings{"No fill"}));
    EXPECT_EQ(log.Lines(Level::Error),
              (Strings{"ANALYTICS: <b>ThrowingAnalytics</b> failed in LogRewardedVideoError: service down"}));

    // Called directly, the caller sees no exception either, whatever was thrown.
    Calls().clear();
    log.Clear();
    EXPECT_NO_THROW(hub->LogLevelUp(2));
    // The thrower is missing here because its LogLevelUp throws without recording. Second still
    // got the call after the throw.
    EXPECT_EQ(Calls(), (Strings{"First:LogLevelUp(2)", "Second:LogLevelUp(2)"}));
    ASSERT_EQ(log.Lines(Level::Error).size(), 1u);
    // Only the start of the line is compared: the thrown value is an int and carries no message,
    // so the text after the colon is left open.
    EXPECT_EQ(
        log.Lines(Level::Error)[0].rfind("ANALYTICS: <b>ThrowingAnalytics</b> failed in LogLevelUp: ", 0),
        0u);
}

TEST_F(AnalyticsHubTest, AHubMadeBeforeTheAdProviderFollowsItOnceEveryModuleHasStarted) {
    WriteHubTemplate({{"First", Component(RECORDING)}});
    // The hub is listed before the AdMob module, the reverse of StartWithAds, so its first attempt
    // in OnInit can find no provider and the later one has to do the work.
    hub = StartWith({HubLink(), AdmobLink()});
    ASSERT_NE(hub, nullptr);
    // StartWith returns once startup has settled, and by then the delayed attempt must have run.
    EXPECT_TRUE(hub->FollowsAds());
    Calls().clear();
    sdk->interstitials[0]->Load();
    driver.Step();
    auto& ads = *AnalyticsApp::Main().GetModule<Core::IAdsManager>();
    auto shown = ads.ShowInterstitial("general_ad");
    sdk->interstitials[0]->Close();
    driver.Step(3);
    // Exactly one call also shows that the hub subscribed only once.
    EXPECT_EQ(Calls(), (Strings{"First:LogInterstitialWatched()"}));
}

TEST_F(AnalyticsHubTest, WithoutSubmodulesOnlyTheLinesAndTheFlagsRemain) {
    // An empty list gives a hub without children, so ForEachSubmodule has nothing to visit.
    WriteHubTemplate({});
    hub = StartWith({HubLink()});
    ASSERT_NE(hub, nullptr);
    // The first-time branch depends on the store alone, so it runs and sets the flag even when no
    // submodule is there to hear of it.
    hub->LogRewardedVideoSuccess("general_ad");
    hub->LogInterstitialWatched();
    EXPECT_EQ(HubLines(),
              (Strings{"ANALYTICS REWARDED SUCCESS: general_ad",
                       "ANALYTICS FIRST REWARDED SUCCESS: general_ad", "ANALYTICS INTERSTITIAL WATCHED"}));
    EXPECT_TRUE(Engine::Prefs::Store::Default().HasKey(AnalyticsHub::AnalyticsHub::WATCHED_AD));
    // The events are written by the AppMetrica submodule, not by the hub, so without it the log
    // stays empty.
    EXPECT_TRUE(EventLog().empty());
}

}  // namespace
}  // namespace Brevanto::AnalyticsTesting
