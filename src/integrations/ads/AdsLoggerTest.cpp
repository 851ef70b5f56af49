// The rewarded-ad request statistics on the manual clock: thresholds counted by their waits,
// requests replaced or answered in time, the report's timing, and what an answer clears.

#include "integrations/ads/AdsLogger.h"

#include <gtest/gtest.h>

#include "core/BootConfig.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "core/interfaces/IServerTime.h"
#include "integrations/ads/AdsFixture.h"

namespace Brevanto::AdsTesting {
namespace {

using Core::CloudScriptResponseCode;

// Stands in for the ad module, with no behaviour of its own: a test raises requested, loaded or
// failed by hand. Those three have their own event objects so they can be raised apart, while the
// four placement events share text.
class EventsOnlyAds : public Core::Module, public Core::IAdsManager {
public:
    Core::IStatefulEvent<bool>& BannerShown() override { return banner; }
    Engine::Event<std::string>& OnRewardedShowStarted() override { return text; }
    Engine::Event<>& OnRewardedAdLoaded() override { return loaded; }
    Engine::Event<std::string>& OnRewardedSuccessfully() override { return text; }
    Engine::Event<std::string>& OnRewardedClosed() override { return text; }
    Engine::Event<std::string>& OnRewardedAttemptToShow() override { return text; }
    Engine::Event<>& OnRewardedAdRequested() override { return requested; }
    Engine::Event<>& OnRewardedAdLoadingFailed() override { return failed; }
    Engine::Event<Core::RewardedAdErrorArgs>& OnRewardedError() override { return error; }
    Engine::Event<>& OnInterstitialWatched() override { return text0; }
    bool IsRewardedReady() override { return false; }
    void SetBannerShown(bool) override {}
    Promises::IPromisePtr<Core::RewardedShowResult> ShowRewarded(std::string) override {
        return Promises::Promise<Core::RewardedShowResult>::Resolved(Core::RewardedShowResult::NotReady);
    }
    Promises::IPromisePtr<bool> ShowRewardedWithLoadingWindow(std::string) override {
        return Promises::Promise<bool>::Resolved(false);
    }
    Promises::IPromisePtr<> ShowInterstitial(std::string) override { return Promises::Promise<>::Resolved(); }
    bool IsInterstitialReady() override { return false; }
    bool IsBannerEnabled() const override { return false; }
    Core::StatefulEvent<bool> banner{false};
    Engine::Event<std::string> text;
    Engine::Event<> loaded, requested, failed, text0;
    Engine::Event<Core::RewardedAdErrorArgs> error;
};

class SetTime : public Core::Module, public Core::IServerTime {
public:
    Promises::IPromisePtr<std::int64_t> GetUnixNow() override {
        return Promises::Promise<std::int64_t>::Resolved(now.Value());
    }
    Core::IStatefulEvent<std::int64_t>& Now() override { return now; }
    Promises::IPromisePtr<Engine::Device::LocalDateTime> GetNow() override {
        return Promises::Promise<Engine::Device::LocalDateTime>::Resolved({});
    }
    // Negative once the stamp has passed.
    std::int64_t GetSecondsLeft(std::int64_t stamp) override { return stamp - now.Value(); }
    Core::StatefulEvent<std::int64_t> now{1'700'000'000};
};

// Holds each call open until the test answers it.
class HeldCloudScript : public Core::Module, public Core::ICloudScriptManager {
public:
    // Notes the call as method, space, JSON, with "null" when the arguments give none. A trailing
    // " !" marks that logStreamEvent or latest was set, so an exact match on the plain text also
    // proves both flags were false.
    Promises::IPromisePtr<CloudScriptResponseCode> Execute(std::string method, Core::CloudScriptArgs args,
                                                           ReplyReader, bool logStreamEvent,
                                                           bool latest) override {
        calls.push_back(method + " " + args.Json().value_or("null") + (logStreamEvent || latest ? " !" : ""));
        open = Promises::Promise<CloudScriptResponseCode>::Create();
        return open;
    }
    // Needs an open call, as held is dereferenced unchecked. The member is cleared before the
    // promise is resolved, so a handler that calls Execute again from inside Resolve leaves its
    // new promise in open instead of having it wiped.
    void Answer(CloudScriptResponseCode code) {
        auto held = std::move(open);
        open = nullptr;
        held->Resolve(code);
    }
    std::vector<std::string> calls;
    Promises::PromisePtr<CloudScriptResponseCode> open;
};

class AdsLoggerTest : public AdsFixture {
protected:
    AdsLoggerTest() {
        // The report test expects this build number, 42, at the end of its JSON, so the file has
        // to be written before the application starts.
        WriteFile("BootConfig", R"({"$type":"Brevanto.Core.BootConfig","buildNumber":42})");
        Core::BootConfig::Forget();
        auto& registry = Engine::Reflect::Registry::Global();
        registry.Register<EventsOnlyAds>("Test.Ads.EventsOnly")
            .Base<Core::Module>()
            .Implements<Core::IAdsManager>();
        registry.Register<SetTime>("Test.Ads.SetTime").Base<Core::Module>().Implements<Core::IServerTime>();
        registry.Register<HeldCloudScript>("Test.Ads.HeldCloudScript")
            .Base<Core::Module>()
            .Implements<Core::ICloudScriptManager>();
        // Dereferences both lookups, so it may be used only after the test types above are
        // registered; the logger's own name comes from RegisterAdsTypes.
        auto link = [&](const char* type, const char* interface) {
            return Core::ModuleLink::Create(*registry.Find(type), *registry.Find(interface));
        };
        // Throwing here keeps the test body from running, where the accessors below would
        // dereference modules that are not there.
        if (!StartWith({link("Test.Ads.SetTime", "Brevanto.Core.IServerTime"),
                        link("Test.Ads.HeldCloudScript", "Brevanto.Core.ICloudScriptManager"),
                        link("Test.Ads.EventsOnly", "Brevanto.Core.IAdsManager"),
                        link("Brevanto.AdsLogger.AdsLogger", "Brevanto.Core.IAdsLogger")}))
            throw std::runtime_error("the application did not start");
    }
    ~AdsLoggerTest() override { Core::BootConfig::Forget(); }
    AdsLogger::AdsLogger& Logger() { return *AdsApp::Main().GetModule<AdsLogger::AdsLogger>(); }
    EventsOnlyAds& Ads() { return *AdsApp::Main().GetModule<EventsOnlyAds>(); }
    HeldCloudScript& Script() { return *AdsApp::Main().GetModule<HeldCloudScript>(); }
    SetTime& Time() { return *AdsApp::Main().GetModule<SetTime>(); }
    // Real (wait) and server time pass together.
    void Pass(double seconds) {
        // Waits that end within this step run while the server clock still shows the old time,
        // since that clock is moved afterwards. The cast drops fractions: Pass(0.5) would move
        // real time alone.
        driver.AdvanceReal(seconds);
        Time().now.SetValue(Time().now.Value() + static_cast<std::int64_t>(seconds));
    }
    // Index 0 is the total and the rest are the thresholds in rising order; the expected lists in
    // the tests follow this layout.
    std::vector<int> Counts() {
        const auto c = Logger().Counters();
        return {c.requests, c.timeout10Sec, c.timeout20Sec, c.timeout30Sec, c.timeout60Sec};
    }
};

TEST_F(AdsLoggerTest, ThresholdsCountRequestsStillUnansweredWhenTheirWaitEnds) {
    struct Case {
        const char* name;
        double answeredAfter;  // < 0: replaced by a newer request after -answeredAfter
        std::vector<int> counts;
    };
    // A threshold counts when its wait ends with the request still open. At 25 s the 10 and 20
    // second waits have ended and the 30 second one has not, hence {1, 1, 1, 0, 0}.
    const Case cases[] = {
        {"answered after 5 s", 5.0, {1, 0, 0, 0, 0}},
        {"answered after 25 s", 25.0, {1, 1, 1, 0, 0}},
        {"answered after 45 s", 45.0, {1, 1, 1, 1, 0}},
        {"still open after 61 s", 61.0, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters run on from one case to the next, so each case is judged by the difference
        // it makes.
        const std::vector<int> before = Counts();
        Ads().requested.Raise();
        Pass(c.answeredAfter);
        Ads().loaded.Raise();
        // Also shows that a wait ending after the answer adds nothing: in the first case the
        // 10-second wait runs out 5 s into this step.
        Pass(70.0);  // every wait has ended by now
        const std::vector<int> after = Counts();
        for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i] - before[i], c.counts[i]) << i;
        // When the third case begins 5 + 70 + 25 + 70 = 170 s have passed, more than the report
        // interval of 125 s, so a report may be open by now and must be closed before the next
        // case.
        if (Script().open) Script().Answer(CloudScriptResponseCode::NoInternet);  // keeps the counters
    }
}

TEST_F(AdsLoggerTest, AReplacedRequestCountsOnlyTowardsTheTotalAndIdsKeepRising) {
    // Reading the id does not use it up: the first request below gets firstId itself. The checks
    // are relative because the counter is static and earlier tests may have moved it.
    const int firstId = AdsLogger::AdsLogger::NextRequestId();
    Ads().requested.Raise();
    Pass(8.0);
    Ads().requested.Raise();
    EXPECT_EQ(Logger().CurrentRequest()->id, firstId + 1);
    // Now at 13 s. The first request's wait ended at 10 s, but the second had taken its place at 8
    // s and has itself been open for just 5 s.
    Pass(5.0);  // the first request's 10-second wait ends: it was replaced
    EXPECT_EQ(Counts(), (std::vector<int>{2, 0, 0, 0, 0}));
    // Now at 19 s; the second request's wait ended at 18 s with it still open.
    Pass(6.0);  // the second's
    EXPECT_EQ(Counts(), (std::vector<int>{2, 1, 0, 0, 0}));
    // A failed load is an answer too: it closes the current request, and the next id stays as it
    // was.
    Ads().failed.Raise();
    EXPECT_FALSE(Logger().CurrentRequest());
    EXPECT_EQ(AdsLogger::AdsLogger::NextRequestId(), firstId + 2);
}

TEST_F(AdsLoggerTest, ReportsWaitForTheirIntervalAndAnOkAnswerTakesAwayOnlyWhatItSent) {
    Ads().requested.Raise();
    Pass(12.0);
    Ads().loaded.Raise();
    EXPECT_TRUE(Script().calls.empty()) << "reported within 125 s of the start-up";
    // Brings the clock to 132 s, past the 125 s interval, so the next request and answer can set
    // off a report.
    Pass(120.0);
    Ads().requested.Raise();
    Ads().loaded.Raise();
    ASSERT_EQ(Script().calls.size(), 1u);
    // Both requests are in the total, but only the first was open for 10 s. The exact match fixes
    // the field order as well.
    EXPECT_EQ(Script().calls[0],
              R"(ReportRewardedAdRequest {"requests":2,"timeout10Sec":1,"timeout20Sec":0,"timeout30Sec":0,)"
              R"("timeout60Sec":0,"buildNumber":42})");
    // Counted while the report is on its way: kept for the next one.
    Ads().requested.Raise();
    Ads().loaded.Raise();
    // The counters stood at three requests and one 10-second timeout; taking away the two and one
    // that were sent leaves the single later request.
    Script().Answer(CloudScriptResponseCode::OK);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 0, 0, 0, 0}));
    // Not again before another 125 s, and never while nothing was counted.
    Ads().requested.Raise();
    Ads().loaded.Raise();
    EXPECT_EQ(Script().calls.size(), 1u);
}

TEST_F(AdsLoggerTest, AFailedReportKeepsTheCountsAndWaitsAnotherInterval) {
    Pass(130.0);
    Ads().requested.Raise();
    Ads().failed.Raise();
    ASSERT_EQ(Script().calls.size(), 1u);
    // Nothing is subtracted on a failure, so the request already sent is counted again in the next
    // report.
    Script().Answer(CloudScriptResponseCode::NoInternet);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 0, 0, 0, 0}));
    Ads().requested.Raise();
    Ads().failed.Raise();
    // The failed attempt restarted the interval too: a second request right after it is counted
    // but not sent.
    EXPECT_EQ(Script().calls.size(), 1u);
    Pass(126.0);
    Ads().requested.Raise();
    Ads().loaded.Raise();
    ASSERT_EQ(Script().calls.size(), 2u);
    // One request from the failed report, one held back by the interval and one just now.
    EXPECT_NE(Script().calls[1].find(R"("requests":3)"), std::string::npos) << Script().calls[1];
}

}  // namespace
}  // namespace Brevanto::AdsTesting
