// The facade's ad rules against the real ad mediator and AdMob module over a scripted ads SDK:
// the interstitial after rewarded ads and after refusals with their frequencies, a failed
// interstitial that keeps its counter, and the ads-removed rule.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/App.h"
#include "core/BootConfig.h"
#include "core/EngineLogger.h"
#include "integrations/ads/ScriptedAdsSdk.h"
#include "platform/assets/Resources.h"
#include "promise/ExceptionMessage.h"
#include "rewards/sdk/Quarvex.h"
#include "rewards/sdk/QuarvexApp.h"
#include "rewards/sdk/SdkTestDoubles.h"
#include "rewards/sdk/SdkTypes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/stubs/StubModules.h"

namespace {

using Brevanto::AdsTesting::ScriptedAdsSdk;
using Brevanto::Core::App;
using Brevanto::Promises::IPromisePtr;
using QuarvexSDK::Quarvex;
using QuarvexSDK::QuarvexApp;
using namespace QuarvexSDK::Testing;

class AdRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        QuarvexSDK::RegisterSdkTypes();
        ::Test::Stubs::RegisterStubTypes();
        RegisterSdkTestDoubles();
        std::filesystem::create_directories(root_ / "Configs");
        for (const char* name :
             {"BootConfig.json", "ModuleManifest.json", "AdsMediatorConfig.json", "AdmobConfig.json"})
            std::filesystem::copy_file(std::filesystem::path(BREVANTO_ASSETS_DIR) / "Configs" / name,
                                       root_ / "Configs" / name);
        previousRoot_ = Engine::Assets::Resources::Root();
        Engine::Assets::Resources::SetRoot(root_);
        Brevanto::Core::BootConfig::Forget();
        Quarvex::ResetForTests();
        TestWallet::country = "US";
        sdk = std::make_shared<ScriptedAdsSdk>();
        Engine::Ads::AdsSdk::SetCurrent(sdk);
    }
    void TearDown() override {
        Quarvex::ResetForTests();
        driver.Step();
        Engine::Ads::AdsSdk::SetCurrent(nullptr);
        Brevanto::Core::BootConfig::Forget();
        Engine::Assets::Resources::SetRoot(previousRoot_);
    }
    void Frequencies(int afterRewarded, int afterRefused) {
        std::ofstream(root_ / "Configs" / "QuarvexConfig.json", std::ios::trunc)
            << R"({"$type":"QuarvexSDK.QuarvexConfig","customCountries":[],"defaultInterstitialsConfig":{)"
            << R"("adFrequencyAfterRewardedAdRefused":)" << afterRefused
            << R"(,"adFrequencyAfterRewardedAd":)" << afterRewarded << "}}";
        Engine::Assets::Resources::UnloadUnused();
        Engine::Assets::Resources::Refresh();
    }
    // The timer, a wallet and the mediator with the AdMob module of the packaged configuration.
    void Start() {
        auto& registry = Engine::Reflect::Registry::Global();
        manifest_ = std::make_unique<::Test::Stubs::StubManifest>(std::vector<Brevanto::Core::ModuleLink>{
            Brevanto::Core::ModuleLink::Create(*registry.Find("Brevanto.FrameTimer.FrameTimer"),
                                               *registry.Find("Brevanto.Core.ITimer")),
            WalletLink(),
            Brevanto::Core::ModuleLink::Create(
                *registry.Find("Brevanto.AdsMediator.AdsMediator"),
                *registry.Find("Brevanto.Core.IAdsManager"), {},
                Brevanto::Core::ModuleConfigLink("Configs/AdsMediatorConfig"))});
        QuarvexApp::Create(nullptr, &logger_, manifest_.get(), false);
        ASSERT_TRUE(driver.StepUntil([] { return App<>::Initialized(); }, 100));
        ASSERT_EQ(sdk->rewarded.size(), 1u);
    }
    // Loads the rewarded ad waiting in its slot and the interstitial in its slot.
    void Fill() {
        if (!sdk->rewarded.back()->loaded) sdk->rewarded.back()->Load();
        if (!sdk->interstitials.back()->loaded) sdk->interstitials.back()->Load();
        driver.Step();
    }
    int InterstitialsShown() const {
        int shown = 0;
        for (const auto& ad : sdk->interstitials) shown += ad->shown ? 1 : 0;
        return shown;
    }
    // One rewarded ad through the facade; the shown ad is watched (or closed early); any
    // interstitial that follows is closed at once.
    std::optional<bool> Rewarded(bool watch, bool interstitialAfter = true) {
        // Shared: the callback may run after this call when the answer is late.
        auto answer = std::make_shared<std::optional<bool>>();
        Quarvex::ShowRewardedAd("general_ad", interstitialAfter)->Done([answer](const bool& v) {
            *answer = v;
        });
        for (const auto& ad : sdk->rewarded) {
            if (!ad->shown || ad->closedByTest) continue;
            if (watch) ad->Earn();
            ad->Close();
            ad->closedByTest = true;
        }
        for (int frame = 0; frame < 20 && !answer->has_value(); ++frame) {
            driver.Step();
            CloseShownInterstitials();
        }
        return *answer;
    }
    void CloseShownInterstitials() {
        for (const auto& ad : sdk->interstitials)
            if (ad->shown && !ad->closedByTest) {
                ad->closedByTest = true;
                ad->Close();
            }
    }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    ::Test::Stubs::StubWorld world;
    std::shared_ptr<ScriptedAdsSdk> sdk;

private:
    ::Test::TempDir dir_{"sdk-ad-rules"};
    std::filesystem::path root_ = dir_.Path();
    std::filesystem::path previousRoot_;
    Brevanto::Core::EngineLogger logger_;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest_;
};

TEST_F(AdRulesTest, EveryThirdRewardedAdThatAsksIsFollowedByAnInterstitialWhateverItsOutcome) {
    Frequencies(3, 1);
    Start();
    const bool watchedAnswers[] = {true, false, true, true, true, true};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        Fill();
        EXPECT_EQ(Rewarded(watchedAnswers[i]), std::optional<bool>(watchedAnswers[i]));
        EXPECT_EQ(InterstitialsShown(), (i + 1) / 3);
    }
    // Not asking for one never counts.
    Fill();
    EXPECT_EQ(Rewarded(true, false), std::optional<bool>(true));
    Fill();
    EXPECT_EQ(Rewarded(true, false), std::optional<bool>(true));
    EXPECT_EQ(InterstitialsShown(), 2);
}

TEST_F(AdRulesTest, AnInterstitialThatCannotShowKeepsTheCounterSoTheNextRewardedAdTriesAgain) {
    Frequencies(1, 1);
    Start();
    sdk->rewarded.back()->Load();  // a rewarded ad, but no interstitial yet
    driver.Step();
    EXPECT_EQ(Rewarded(true), std::optional<bool>(true));
    EXPECT_EQ(InterstitialsShown(), 0);
    Fill();
    EXPECT_EQ(Rewarded(false), std::optional<bool>(false));
    EXPECT_EQ(InterstitialsShown(), 1);
}

TEST_F(AdRulesTest, RefusalsShowAnInterstitialAtTheirFrequency) {
    Frequencies(1, 2);
    Start();
    Fill();
    std::string first;
    Quarvex::ShowInterstitialAfterRewardedAdRefused()->Catch(
        [&](const std::exception_ptr& e) { first = Brevanto::Promises::ExceptionMessage(e); });
    EXPECT_EQ(first, "Frequency counter is in progress. 1/2. Skipping...");
    bool shown = false;
    Quarvex::ShowInterstitialAfterRewardedAdRefused()->Done([&] { shown = true; });
    ASSERT_EQ(InterstitialsShown(), 1);
    CloseShownInterstitials();
    ASSERT_TRUE(driver.StepUntil([&] { return shown; }, 10));
}

TEST_F(AdRulesTest, RemovedAdsHideTheBannerAndStopInterstitialsButRewardedAdsStillPlay) {
    std::ofstream(std::filesystem::path(Engine::Assets::Resources::Root()) / "Configs" / "AdmobConfig.json",
                  std::ios::trunc)
        << R"({"$type":"Brevanto.AdmobAdsManager.AdmobConfig","showBanner":true})";
    Engine::Assets::Resources::UnloadUnused();
    Engine::Assets::Resources::Refresh();
    Frequencies(1, 1);
    Start();
    Quarvex::SetBannerShown(true);
    ASSERT_EQ(sdk->banners.size(), 1u);
    EXPECT_TRUE(Quarvex::IsBannerShown().Value());
    Quarvex::SetAdsRemoved([] { return true; });
    EXPECT_FALSE(Quarvex::IsBannerShown().Value());
    EXPECT_FALSE(sdk->banners[0]->visible);
    Quarvex::SetBannerShown(true);
    EXPECT_FALSE(sdk->banners[0]->visible);
    Fill();
    EXPECT_EQ(Rewarded(true), std::optional<bool>(true));
    EXPECT_EQ(InterstitialsShown(), 0);
    std::string refused;
    Quarvex::ShowInterstitial()->Catch(
        [&](const std::exception_ptr& e) { refused = Brevanto::Promises::ExceptionMessage(e); });
    EXPECT_EQ(refused, "Ads are removed!");
}

}  // namespace
