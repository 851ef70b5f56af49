// The facade against test doubles of its modules: the guards, the pass-throughs, the ad rules
// with their frequencies, and the bootstrap's showing and hiding.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/BootConfig.h"
#include "core/EngineLogger.h"
#include "core/InvalidOperationException.h"
#include "platform/assets/Resources.h"
#include "platform/engine/GameObject.h"
#include "promise/ExceptionMessage.h"
#include "promise/Promise.h"
#include "rewards/sdk/Quarvex.h"
#include "rewards/sdk/QuarvexApp.h"
#include "rewards/sdk/QuarvexBootstrap.h"
#include "rewards/sdk/SdkTestDoubles.h"
#include "rewards/sdk/SdkTypes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/stubs/StubModules.h"

namespace {

using Brevanto::Core::App;
using Brevanto::Promises::IPromisePtr;
using Brevanto::Promises::PromiseState;
using Engine::Log::Level;
using QuarvexSDK::Quarvex;
using QuarvexSDK::QuarvexApp;
using namespace QuarvexSDK::Testing;

// The settled state of a value-less promise: "resolved" or the rejection's message.
std::string Outcome(const IPromisePtr<>& promise) {
    std::string outcome = "pending";
    promise->Done([&] { outcome = "resolved"; });
    promise->Catch([&](const std::exception_ptr& e) { outcome = Brevanto::Promises::ExceptionMessage(e); });
    return outcome;
}
std::optional<bool> Value(const IPromisePtr<bool>& promise) {
    std::optional<bool> value;
    promise->Done([&](const bool& v) { value = v; });
    return value;
}

std::string FrequencyConfig(int afterRewarded, int afterRefused, const std::string& customCountries = "",
                            int customAfterRewarded = 1, int customAfterRefused = 1) {
    return R"({"$type":"QuarvexSDK.QuarvexConfig","customCountries":[)" + customCountries +
           R"(],"customInterstitialsConfig":{"adFrequencyAfterRewardedAdRefused":)" +
           std::to_string(customAfterRefused) + R"(,"adFrequencyAfterRewardedAd":)" +
           std::to_string(customAfterRewarded) +
           R"(},"defaultInterstitialsConfig":{"adFrequencyAfterRewardedAdRefused":)" +
           std::to_string(afterRefused) + R"(,"adFrequencyAfterRewardedAd":)" +
           std::to_string(afterRewarded) + "}}";
}

class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        QuarvexSDK::RegisterSdkTypes();
        ::Test::Stubs::RegisterStubTypes();
        RegisterSdkTestDoubles();
        std::filesystem::create_directories(root_ / "Configs");
        for (const char* name : {"BootConfig.json", "ModuleManifest.json"})
            std::filesystem::copy_file(std::filesystem::path(BREVANTO_ASSETS_DIR) / "Configs" / name,
                                       root_ / "Configs" / name);
        previousRoot_ = Engine::Assets::Resources::Root();
        Engine::Assets::Resources::SetRoot(root_);
        Brevanto::Core::BootConfig::Forget();
        Quarvex::ResetForTests();
        TestWallet::country = "US";
        WriteConfig(FrequencyConfig(1, 1));
    }
    void TearDown() override {
        Quarvex::ResetForTests();
        Brevanto::Core::BootConfig::Forget();
        Engine::Assets::Resources::SetRoot(previousRoot_);
    }

    void WriteConfig(const std::string& json) {
        std::ofstream(root_ / "Configs" / "QuarvexConfig.json", std::ios::trunc) << json;
        Engine::Assets::Resources::UnloadUnused();
        Engine::Assets::Resources::Refresh();
    }
    // The application with these modules, started (no boot: the facade is not initialised).
    void StartApp(std::vector<Brevanto::Core::ModuleLink> links) {
        manifest_ = std::make_unique<::Test::Stubs::StubManifest>(std::move(links));
        QuarvexApp::Create(nullptr, &logger_, manifest_.get(), false);
        ASSERT_TRUE(driver.StepUntil([] { return App<>::Initialized(); }, 100));
    }
    template <class T, class I>
    T& Double() {
        auto* module = dynamic_cast<T*>(QuarvexApp::Main().GetModule<I>());
        if (module == nullptr) throw std::logic_error("double not registered");
        return *module;
    }
    TestAds& Ads() { return Double<TestAds, Brevanto::Core::IAdsManager>(); }
    TestProgress& Progress() { return Double<TestProgress, Brevanto::Core::IProgressTracker>(); }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    ::Test::Stubs::StubWorld world;

private:
    ::Test::TempDir dir_{"sdk-facade-test"};
    std::filesystem::path root_ = dir_.Path();
    std::filesystem::path previousRoot_;
    Brevanto::Core::EngineLogger logger_;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest_;
};

// ---- guards ----

TEST_F(FacadeTest, GuardedOperationsRejectBeforeTheApplicationStartedAndSendNothing) {
    const std::vector<std::pair<const char*, std::function<IPromisePtr<>()>>> operations = {
        {"IncrementQuest", [] { return Quarvex::IncrementQuest("grab_reward", 1); }},
        {"IncrementAchievement", [] { return Quarvex::IncrementAchievement("level_achievement", 1); }},
        {"ClaimQuestReward", [] { return Quarvex::ClaimQuestReward("q"); }},
        {"ClaimAchievementReward", [] { return Quarvex::ClaimAchievementReward("a"); }},
        {"CompleteOfferWallAction", [] { return Quarvex::CompleteOfferWallAction("offer"); }},
    };
    for (const auto& [name, operation] : operations) {
        IPromisePtr<> answer;
        ASSERT_NO_THROW(answer = operation()) << name;
        EXPECT_EQ(answer->CurrentState(), PromiseState::Rejected) << name;
        EXPECT_EQ(Outcome(answer), Quarvex::NOT_INITIALIZED_ERROR) << name;
    }
    try {
        Quarvex::Glimmets();
        ADD_FAILURE() << "Glimmets answered before start-up";
    } catch (const Brevanto::Core::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), Quarvex::NOT_INITIALIZED_ERROR);
    }
    try {
        Quarvex::Reconnect();
        ADD_FAILURE() << "Reconnect ran before start-up";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Cannot reconnect. Quarvex is not initialized");
    }
    // Unguarded operations that need the application fail with the framework's error.
    try {
        Quarvex::SpendGlimmets(5);
        ADD_FAILURE() << "SpendGlimmets ran without an application";
    } catch (const Brevanto::Core::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "QuarvexApp is not created. Call QuarvexApp.Create() first!");
    }
    EXPECT_FALSE(Quarvex::Initialized());
    EXPECT_FALSE(Quarvex::Connected().Value());
}

TEST_F(FacadeTest, GuardFollowsTheApplicationNotTheFacade) {
    StartApp({ProgressLink()});
    // The application's start-up has resolved, the facade's Init has not run: guarded calls pass
    // through already, Reconnect still refuses.
    EXPECT_EQ(Outcome(Quarvex::IncrementQuest("grab_reward", 1)), "resolved");
    EXPECT_EQ(Outcome(Quarvex::IncrementAchievement("level_achievement", 2)), "resolved");
    EXPECT_EQ(Outcome(Quarvex::ClaimQuestReward("q")), "resolved");
    EXPECT_EQ(Progress().increments,
              (std::vector<std::string>{"quest grab_reward 1", "achievement level_achievement 2",
                                        "claim quest q"}));
    EXPECT_THROW(Quarvex::Reconnect(), Brevanto::Core::InvalidOperationException);
    // No offer-wall receiver in this application: a clear rejection.
    EXPECT_EQ(Outcome(Quarvex::CompleteOfferWallAction("offer")),
              "Quarvex has no offer-wall receiver module");
}

TEST_F(FacadeTest, ProgressLookupsPassThroughOrAnswerUnknownWithoutTracker) {
    StartApp({});
    EXPECT_EQ(Quarvex::GetQuestProgress("q"), (std::pair<int, int>{-1, -1}));
    EXPECT_EQ(Quarvex::GetAchievementProgress("a"), (std::tuple<int, int, int>{-1, -1, -1}));
    EXPECT_EQ(Quarvex::GetQuestCooldown("q").count(), 0);
    EXPECT_TRUE(Quarvex::IsLive().Value());
    QuarvexApp::Unload();
    StartApp({ProgressLink()});
    EXPECT_EQ(Quarvex::GetQuestProgress("q"), (std::pair<int, int>{2, 5}));
    EXPECT_EQ(Quarvex::GetAchievementProgress("a"), (std::tuple<int, int, int>{3, 10, 1}));
    EXPECT_EQ(Quarvex::GetQuestCooldown("q").count(), 5000);
    Progress().live.SetValue(false);
    EXPECT_FALSE(Quarvex::IsLive().Value());
}

TEST_F(FacadeTest, InitOverAStartedApplicationFollowsTheTrackerAndRunsCallbacksOnce) {
    StartApp({ProgressLink(), AdsLink()});
    std::vector<std::string> calls;
    auto raised = Quarvex::OnInitialize().Subscribe([&] {
        calls.push_back(std::string("OnInitialize, initialized=") +
                        (Quarvex::Initialized() ? "true" : "false"));
    });
    Quarvex::Init([&] { calls.push_back("success"); },
                  [&](const std::exception_ptr&) { calls.push_back("error"); });
    ASSERT_TRUE(driver.StepUntil([] { return Quarvex::Initialized(); }, 100));
    EXPECT_EQ(calls, (std::vector<std::string>{"OnInitialize, initialized=false", "success"}));
    Quarvex::Init([&] { calls.push_back("late"); });
    EXPECT_EQ(calls.back(), "late");
    EXPECT_EQ(calls.size(), 3u);

    int updates = 0;
    auto counted = Quarvex::OnAchievementOrQuestUpdated().Subscribe([&] { ++updates; });
    Progress().questUpdated.Raise(Brevanto::SharedData::QuestData{});
    Progress().achievementUpdated.Raise(Brevanto::SharedData::AchievementData{});
    EXPECT_EQ(updates, 2);
}

TEST_F(FacadeTest, WindowAndNotificationOperationsWithoutTheirModulesDoNothing) {
    StartApp({});
    log.Clear();
    EXPECT_NO_THROW(Quarvex::OpenInterface());
    EXPECT_NO_THROW(Quarvex::ShowFortuneWheel());
    EXPECT_NO_THROW(Quarvex::ScheduleNotification("fortune_wheel_notification",
                                                  "fortune_wheel_notification_message", 60));
    const std::string prefix = "Cannot get module <b>";
    const std::string suffix = "</b>! Not ready yet. Consider adding a dependency to calling module";
    EXPECT_TRUE(log.Has(Level::Error, prefix + "IWindowsManager" + suffix));
    EXPECT_TRUE(log.Has(Level::Error, prefix + "INotificationsManager" + suffix));
    IPromisePtr<> message = Quarvex::ShowMessage("generic_error");
    EXPECT_EQ(Outcome(message), "Cannot show message \"generic_error\": there is no window manager");
}

// ---- ad rules ----

TEST_F(FacadeTest, WithoutAdsModuleAdOperationsAnswerTheirNoAdsValues) {
    StartApp({});
    EXPECT_EQ(Value(Quarvex::ShowRewardedAd()), false);
    EXPECT_EQ(Outcome(Quarvex::ShowInterstitial()), "There is no ads module");
    EXPECT_EQ(Outcome(Quarvex::ShowInterstitialAfterRewardedAdRefused()), "There is no ads module");
    EXPECT_FALSE(Quarvex::IsRewardedReady());
    EXPECT_FALSE(Quarvex::IsBannerShown().Value());
    Quarvex::SetBannerShown(true);
    EXPECT_FALSE(Quarvex::IsBannerShown().Value());
}

TEST_F(FacadeTest, RewardedAdsCountTowardsTheInterstitialWhetherWatchedOrNot) {
    struct Case {
        const char* name;
        int frequency;
        std::vector<bool> watched;       // one rewarded ad each, asking for an interstitial
        std::vector<size_t> followedBy;  // the ads (1-based) followed by an interstitial attempt
    };
    const std::vector<Case> cases = {
        {"every ad at the default", 1, {true, false, true}, {1, 2, 3}},
        {"every third ad", 3, {true, false, true, true, false, false, true}, {3, 6}},
        {"turned off", 0, {true, true}, {}},
    };
    for (const Case& c : cases) {
        Quarvex::ResetForTests();
        WriteConfig(FrequencyConfig(c.frequency, 1));
        StartApp({AdsLink()});
        std::vector<size_t> followed;
        for (size_t i = 0; i < c.watched.size(); ++i) {
            Ads().rewardedResult = c.watched[i];
            const size_t before = Ads().interstitialPlacements.size();
            EXPECT_EQ(Value(Quarvex::ShowRewardedAd("quests_window")), c.watched[i]) << c.name;
            if (Ads().interstitialPlacements.size() > before) followed.push_back(i + 1);
        }
        EXPECT_EQ(followed, c.followedBy) << c.name;
        for (const std::string& placement : Ads().interstitialPlacements)
            EXPECT_EQ(placement, "quests_window");
    }
}

TEST_F(FacadeTest, RewardedAdsWithoutInterstitialNeverCountAndDefaultPlacementIsGeneral) {
    WriteConfig(FrequencyConfig(2, 1));
    StartApp({AdsLink()});
    EXPECT_EQ(Value(Quarvex::ShowRewardedAd("my_rewarded_placement", false)), true);
    EXPECT_EQ(Value(Quarvex::ShowRewardedAd("my_rewarded_placement", false)), true);
    EXPECT_TRUE(Ads().interstitialPlacements.empty());
    Quarvex::ShowRewardedAd();
    EXPECT_TRUE(Ads().interstitialPlacements.empty());
    Quarvex::ShowRewardedAd();
    EXPECT_EQ(Ads().rewardedPlacements,
              (std::vector<std::string>{"my_rewarded_placement", "my_rewarded_placement", "general_ad",
                                        "general_ad"}));
    EXPECT_EQ(Ads().interstitialPlacements, (std::vector<std::string>{"general_ad"}));
}

TEST_F(FacadeTest, FailedInterstitialKeepsItsCounterSoTheNextCallTriesAgain) {
    WriteConfig(FrequencyConfig(2, 2));
    StartApp({AdsLink()});
    Ads().interstitialShows = false;
    Quarvex::ShowRewardedAd();
    EXPECT_EQ(Value(Quarvex::ShowRewardedAd()), true);  // the rewarded result survives the failure
    EXPECT_EQ(Ads().interstitialPlacements.size(), 1u);
    Ads().interstitialShows = true;
    Quarvex::ShowRewardedAd();  // tries again at once
    EXPECT_EQ(Ads().interstitialPlacements.size(), 2u);
    Quarvex::ShowRewardedAd();  // counter back to 0 after the shown one: 1 of 2
    EXPECT_EQ(Ads().interstitialPlacements.size(), 2u);

    // The refused-ad rule: its own counter, the messages, and the same retry.
    Ads().interstitialShows = false;
    EXPECT_EQ(Outcome(Quarvex::ShowInterstitialAfterRewardedAdRefused()),
              "Frequency counter is in progress. 1/2. Skipping...");
    EXPECT_EQ(Outcome(Quarvex::ShowInterstitialAfterRewardedAdRefused()), "No fill");
    Ads().interstitialShows = true;
    EXPECT_EQ(Outcome(Quarvex::ShowInterstitialAfterRewardedAdRefused("fortune_wheel")), "resolved");
    EXPECT_EQ(Outcome(Quarvex::ShowInterstitialAfterRewardedAdRefused()),
              "Frequency counter is in progress. 1/2. Skipping...");
    EXPECT_EQ(Ads().interstitialPlacements.back(), "fortune_wheel");
}

TEST_F(FacadeTest, RefusedRuleTurnedOffSkipsWithoutCounting) {
    WriteConfig(FrequencyConfig(1, 0));
    StartApp({AdsLink()});
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Outcome(Quarvex::ShowInterstitialAfterRewardedAdRefused()),
                  "Frequency counter is zero. Skipping...");
    EXPECT_TRUE(Ads().interstitialPlacements.empty());
}

TEST_F(FacadeTest, CountryPicksTheFrequenciesByExactText) {
    struct Case {
        std::string country;
        bool withWallet;
        size_t interstitialsAfterTwoAds;
    };
    // Custom countries show an interstitial after every ad, everyone else after every second.
    const std::vector<Case> cases = {
        {"DE", true, 2}, {"de", true, 1}, {"US", true, 1}, {"FR", true, 2}, {"DE", false, 1}};
    for (const Case& c : cases) {
        Quarvex::ResetForTests();
        WriteConfig(FrequencyConfig(2, 1, R"("DE","FR")", 1, 1));
        TestWallet::country = c.country;
        if (c.withWallet)
            StartApp({AdsLink(), WalletLink()});
        else
            StartApp({AdsLink()});
        Quarvex::ShowRewardedAd();
        Quarvex::ShowRewardedAd();
        EXPECT_EQ(Ads().interstitialPlacements.size(), c.interstitialsAfterTwoAds)
            << c.country << (c.withWallet ? "" : " without wallet");
    }
}

TEST_F(FacadeTest, AdsRemovedHidesTheBannerAndStopsInterstitialsButNotRewardedAds) {
    StartApp({AdsLink()});
    Quarvex::SetBannerShown(true);
    EXPECT_TRUE(Quarvex::IsBannerShown().Value());
    bool removed = true;
    Quarvex::SetAdsRemoved([&] { return removed; });
    EXPECT_FALSE(Quarvex::IsBannerShown().Value());
    Quarvex::SetBannerShown(true);
    EXPECT_EQ(Ads().bannerCalls, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Outcome(Quarvex::ShowInterstitial()), "Ads are removed!");
    EXPECT_EQ(Value(Quarvex::ShowRewardedAd()), true);
    EXPECT_TRUE(Ads().interstitialPlacements.empty());
    // The predicate is asked at every call.
    removed = false;
    Quarvex::SetBannerShown(true);
    EXPECT_TRUE(Quarvex::IsBannerShown().Value());
    EXPECT_EQ(Outcome(Quarvex::ShowInterstitial()), "resolved");
    // An empty predicate clears the rule without touching the banner.
    removed = true;
    Quarvex::SetAdsRemoved({});
    EXPECT_EQ(Outcome(Quarvex::ShowInterstitial()), "resolved");
    EXPECT_TRUE(Quarvex::IsRewardedReady());
}

// ---- bootstrap ----

class BootstrapTest : public FacadeTest {
protected:
    // A bootstrap on an inactive object, so its Fortune is set before it wakes.
    QuarvexSDK::QuarvexBootstrap* MakeBootstrap(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        auto* bootstrap = object->AddComponent<QuarvexSDK::QuarvexBootstrap>();
        bootstrap->Fortune = Engine::GameObject::Create(name + " fortune");
        object->SetActive(true);
        return bootstrap;
    }
    static bool Shown(QuarvexSDK::QuarvexBootstrap* bootstrap) {
        const bool self = bootstrap->GameObject()->ActiveSelf();
        EXPECT_EQ(self, bootstrap->Fortune.Get()->ActiveSelf()) << "the two objects differ";
        return self;
    }
};

TEST_F(BootstrapTest, ObjectsStayHiddenUntilStartUpThenFollowIsLive) {
    StartApp({ProgressLink(), AdsLink()});
    Progress().live.SetValueWithoutNotify(false);
    // Another caller started the facade first: the bootstrap's handler is queued behind it.
    Quarvex::Init();
    QuarvexSDK::QuarvexBootstrap* first = MakeBootstrap("first");
    EXPECT_FALSE(Shown(first));
    ASSERT_TRUE(driver.StepUntil([] { return Quarvex::Initialized(); }, 100));
    EXPECT_TRUE(log.Has(Level::Message, "Quarvex initialized"));
    EXPECT_FALSE(Shown(first));  // not live
    EXPECT_EQ(Ads().bannerCalls, (std::vector<bool>{true}));

    Progress().live.SetValue(true);
    EXPECT_TRUE(Shown(first));
    Progress().live.SetValue(false);
    EXPECT_FALSE(Shown(first));
    Progress().live.SetValue(true);

    // A later scene's bootstrap shows at once while live and turns the banner on again.
    QuarvexSDK::QuarvexBootstrap* second = MakeBootstrap("second");
    EXPECT_TRUE(Shown(second));
    EXPECT_EQ(Ads().bannerCalls, (std::vector<bool>{true, true}));
    // A destroyed bootstrap is skipped by later changes; the other one still follows.
    Engine::DestroyImmediate(first->GameObject());
    Progress().live.SetValue(false);
    EXPECT_FALSE(Shown(second));
}

TEST_F(BootstrapTest, FailedStartUpLeavesBothHiddenWithTheErrorLine) {
    std::filesystem::remove(std::filesystem::path(Engine::Assets::Resources::Root()) / "Configs" /
                            "BootConfig.json");
    Engine::Assets::Resources::Refresh();
    Brevanto::Core::BootConfig::Forget();
    QuarvexSDK::QuarvexBootstrap* bootstrap = MakeBootstrap("bootstrap");
    driver.Step(3);
    EXPECT_FALSE(Shown(bootstrap));
    EXPECT_FALSE(Quarvex::Initialized());
    EXPECT_FALSE(Quarvex::Connected().Value());
    bool failed = false;
    for (const std::string& line : log.Lines(Level::Error))
        if (line.rfind("Quarvex initialization failed: ", 0) == 0) failed = true;
    EXPECT_TRUE(failed);
}

}  // namespace
