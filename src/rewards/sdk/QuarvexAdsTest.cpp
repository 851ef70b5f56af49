// Rewarded ads end to end: the packaged manifest booted against the local back-end, the facade's
// rewarded ad shown through the mediator, the AdMob module and the loading window on the desktop
// ad network (its own thread, its overlay played out without a window).

#include <chrono>
#include <memory>
#include <string>

#include "core/interfaces/IAdsManager.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "rewards/sdk/SdkBackendFixture.h"
#include "ui/stock/AdLoadingWindow.h"

namespace {

using Engine::Ads::Autoplay;
using QuarvexSDK::Quarvex;
using QuarvexSDK::QuarvexApp;

class QuarvexAdsTest : public QuarvexSDK::Testing::SdkBackendFixture {
protected:
    ~QuarvexAdsTest() override {
        Quarvex::ResetForTests();
        driver.Step();
        Engine::Ads::AdsSdk::SetCurrent(nullptr);
    }
    void StartWithNetwork(Autoplay autoplay) {
        Engine::Ads::DesktopAdSettings settings;
        settings.loadDelay = 0.0;
        settings.adLength = 1.5;
        settings.autoplay = autoplay;
        network = std::make_shared<Engine::Ads::DesktopAdNetwork>(settings);
        Engine::Ads::AdsSdk::SetCurrent(network);
        StartBackend();
        Quarvex::Init();
        ASSERT_TRUE(Started());
    }
    // Frames until `done`, giving the network's thread real time to answer between them.
    bool Until(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            ::Test::PumpMainThreadUntil([&] { return Engine::MainThread::Pending() > 0 || done(); },
                                        std::chrono::milliseconds(5));
            driver.Step();
        }
        return done();
    }
    std::string Player() {
        return server.Data().PlayerByCustomId(QuarvexApp::Main().Auth()->LoggedInCustomId()).value_or("");
    }
    std::shared_ptr<Engine::Ads::DesktopAdNetwork> network;
};

TEST_F(QuarvexAdsTest, ARewardedAdWatchedToItsEndEarnsTheRewardAndIsReported) {
    StartWithNetwork(Autoplay::Watch);
    EXPECT_FALSE(log.Has(Engine::Log::Level::Error, "Cannot get module <b>IAdsManager</b>!"));
    ASSERT_NE(QuarvexApp::Main().Ads(), nullptr);
    ASSERT_NE(QuarvexApp::Main().AdsLogger(), nullptr);
    ASSERT_TRUE(Until([] { return Quarvex::IsRewardedReady(); }));

    auto watched = std::make_shared<std::optional<bool>>();
    Quarvex::ShowRewardedAd("my_rewarded_placement", false)->Done([watched](const bool& v) { *watched = v; });
    ASSERT_TRUE(Until([&] { return network->Overlay() != nullptr; }));
    auto* window = QuarvexApp::Main().WindowsManager()->GetWindow<Brevanto::Utils::UI::AdLoadingWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_FALSE(network->Overlay()->RewardEarned());
    ASSERT_TRUE(Until([&] { return watched->has_value(); }));
    EXPECT_TRUE(**watched);
    EXPECT_EQ(network->Overlay(), nullptr);
    ASSERT_TRUE(Until([&] { return !window->IsShown(); }));
    // The login module reports the watched ad to the back-end.
    ASSERT_TRUE(Settle([&] { return !server.Requests().FunctionCalls("ReportRewardedAd").empty(); }));
    EXPECT_EQ(server.Data().Reports(Player(), "ReportRewardedAd").size(), 1u);
}

TEST_F(QuarvexAdsTest, ARewardedAdClosedEarlyEarnsNothing) {
    StartWithNetwork(Autoplay::Skip);
    ASSERT_TRUE(Until([] { return Quarvex::IsRewardedReady(); }));
    auto watched = std::make_shared<std::optional<bool>>();
    Quarvex::ShowRewardedAd("quests_window", false)->Done([watched](const bool& v) { *watched = v; });
    ASSERT_TRUE(Until([&] { return watched->has_value(); }));
    EXPECT_FALSE(**watched);
    SettleFrames(20);
    EXPECT_TRUE(server.Requests().FunctionCalls("ReportRewardedAd").empty());
}

}  // namespace
