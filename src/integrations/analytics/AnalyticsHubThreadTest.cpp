// An ad event raised on an ads SDK's thread reaches the hub's service modules only on the main
// thread, so a service that throws never throws on the SDK's thread.

#include <gtest/gtest.h>

#include <thread>

#include "integrations/analytics/AnalyticsFixture.h"
#include "platform/engine/MainThread.h"
#include "platform/log/DebugChecks.h"

namespace Brevanto::AnalyticsTesting {
namespace {

using Strings = std::vector<std::string>;

TEST_F(AnalyticsFixture, AnAdEventRaisedOffTheMainThreadIsHandledOnIt) {
    // The ads modules raise their events on the main thread; one raised elsewhere is a misuse the
    // debug checks stop at once, so the hub's hand-off is exercised where they are off (the
    // ThreadSanitizer build runs this).
    if (Engine::Debug::kChecksOn) GTEST_SKIP() << "events off the main thread stop under the debug checks";
    WriteHubTemplate({{"Thrower", Component("Brevanto.Tests.ThrowingAnalytics")},
                      {"AppMetrica", AppMetricaObject("/AnalyticsHub/AppMetrica")},
                      {"After", Component("Brevanto.Tests.RecordingAnalytics")}});
    AnalyticsHub::AnalyticsHub* hub = StartWith({AdmobLink(), HubLink()});
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->FollowsAds());
    auto& ads = *AnalyticsApp::Main().GetModule<Core::IAdsManager>();
    Calls().clear();
    log.Clear();

    bool threw = false;
    std::thread sdkThread([&] {
        try {
            ads.OnRewardedError().Raise(Core::RewardedAdErrorArgs{"general_ad", "failed_showing", "Timeout"});
            ads.OnRewardedSuccessfully().Raise("general_ad");
        } catch (...) {
            threw = true;
        }
    });
    sdkThread.join();
    EXPECT_FALSE(threw);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(EventNames().empty());

    driver.Step();
    EXPECT_EQ(Calls(),
              (Strings{"Thrower:LogRewardedVideoError(general_ad,failed_showing,Timeout)",
                       "After:LogRewardedVideoError(general_ad,failed_showing,Timeout)",
                       "Thrower:LogFirstAdWatched(general_ad)", "After:LogFirstAdWatched(general_ad)",
                       "Thrower:LogRewardedVideoSuccess(general_ad)",
                       "After:LogRewardedVideoSuccess(general_ad)"}));
    EXPECT_EQ(EventNames(), (Strings{"rewarded_ad_success"}));
    EXPECT_EQ(
        log.Lines(Engine::Log::Level::Error),
        (Strings{"ANALYTICS: <b>ThrowingAnalytics</b> failed in LogRewardedVideoError: service down",
                 "ANALYTICS: <b>ThrowingAnalytics</b> failed in LogRewardedVideoSuccess: service down"}));
}

}  // namespace
}  // namespace Brevanto::AnalyticsTesting
