// The whole SDK booted from the packaged manifest against the local back-end: the start-up
// through Quarvex::Init, Glimmet spending and reconnecting.

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/TypeNames.h"
#include "core/interfaces/IAnalyticsManager.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/IInstallReferrerProvider.h"
#include "core/interfaces/ITimer.h"
#include "core/interfaces/IWalletManager.h"
#include "core/interfaces/IWindow.h"
#include "core/interfaces/IWindowsManager.h"
#include "integrations/analytics/AnalyticsHub.h"
#include "integrations/referrer/AndroidReferrerProvider.h"
#include "platform/analytics/AppMetrica.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/referrer/DesktopInstallReferrerClient.h"
#include "rewards/rateus/RateUsWindow.h"
#include "rewards/sdk/QuarvexAppBoot.h"
#include "rewards/sdk/SdkBackendFixture.h"
#include "ui/stock/PopUpWindow.h"

namespace {

using Brevanto::Core::App;
using Brevanto::Core::AppState;
using QuarvexSDK::Quarvex;
using QuarvexSDK::QuarvexApp;

// Shared base of the tests here. Each test brings the back-end up itself, as it must set title
// data, the app version or an outage before Quarvex::Init reads them.
class StartupTest : public QuarvexSDK::Testing::SdkBackendFixture {
protected:
    // Resolves the logged-in custom id to the back-end's own player id on each call. It gives an
    // empty string when the back-end knows no such player, so wallet and report checks make sense
    // only after a login.
    std::string Player() {
        const std::string customId = QuarvexApp::Main().Auth()->LoggedInCustomId();
        return server.Data().PlayerByCustomId(customId).value_or("");
    }
    std::vector<std::string> states;
    // Call this before Quarvex::Init. The first entry is taken at once and the other two arrive
    // from callbacks, so a normal boot reads "Loading=yes", "CoreModulesInitialized",
    // "ModulesInitialized", and a swapped or repeated state shows up as a different vector.
    void FollowStates() {
        states.push_back(std::string("Loading=") + (App<>::State() == AppState::Loading ? "yes" : "no"));
        App<>::WaitForState(AppState::CoreModulesInitialized,
                            [this] { states.push_back("CoreModulesInitialized"); });
        App<>::WaitForState(AppState::ModulesInitialized, [this] { states.push_back("ModulesInitialized"); });
    }
};

TEST_F(StartupTest, PackagedManifestBootsToModulesInitializedAndLogsIn) {
    StartBackend();
    bool succeeded = false;
    FollowStates();
    Quarvex::Init([&] { succeeded = true; },
                  [](const std::exception_ptr&) { ADD_FAILURE() << "start-up failed"; });
    // Init returns before the start-up is finished; the modules come up while Started() waits, so
    // nothing may be read from them before that.
    EXPECT_FALSE(Quarvex::Initialized());
    ASSERT_TRUE(Started());
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(states,
              (std::vector<std::string>{"Loading=yes", "CoreModulesInitialized", "ModulesInitialized"}));

    // Every link the manifest names has become a module; the boot is the packaged one.
    QuarvexApp& app = QuarvexApp::Main();
    Engine::GameObject* bootObject = Engine::GameObject::FindByName("QuarvexAppBoot");
    ASSERT_NE(bootObject, nullptr);
    // Compares component addresses, so the app must be using the boot component on this very
    // object and not merely one of the same type.
    EXPECT_EQ(app.Boot(), bootObject->GetComponent<QuarvexSDK::QuarvexAppBoot>());
    auto manifest = Brevanto::Core::BootConfig::Main().modulesManifest.Value();
    ASSERT_NE(manifest, nullptr);
    const auto links = manifest->GetModuleLinks();
    // The count is pinned to the packaged manifest: adding or removing a module link there means
    // changing this number too.
    EXPECT_EQ(links.size(), 21u);
    // The link's type name is printed on failure, since the null pointer alone would not tell
    // which module is absent.
    for (const Brevanto::Core::ModuleLink* link : links)
        EXPECT_NE(app.GetModule(link), nullptr) << link->ImplementationTypeName();
    // The loop above looks modules up by link; these go through the typed accessors that callers
    // use, which could still come back null.
    EXPECT_NE(app.Timer(), nullptr);
    EXPECT_NE(app.Wallet(), nullptr);
    EXPECT_NE(app.Script(), nullptr);
    EXPECT_NE(app.CloudConfig(), nullptr);
    EXPECT_NE(app.RateUs(), nullptr);
    EXPECT_NE(app.Progress(), nullptr);
    EXPECT_NE(app.WindowsManager(), nullptr);
    EXPECT_NE(app.CustomOfferWall(), nullptr);
    EXPECT_NE(app.OfferWallReceiver(), nullptr);

    // Logged in, connected, and the balance is the back-end's.
    ASSERT_TRUE(app.Auth()->LoggedIn());
    EXPECT_TRUE(Quarvex::Connected().Value());
    ASSERT_FALSE(Player().empty());
    // The credits are written straight into the back-end's data, so the client learns of them only
    // through the refresh. The expected 40 also relies on a new player starting with none.
    server.Data().AddCredits(Player(), 40);
    Quarvex::RefreshGlimmetsAmount();
    ASSERT_TRUE(Settle([] { return Quarvex::Glimmets().Value() == 40; }));
    EXPECT_TRUE(Quarvex::IsLive().Value());
}

// Whether this build is the live one comes from the back-end's "GetVersion" for the package id:
// a build newer than the live version is not live; an unreachable back-end counts as not live.
struct LiveCase {
    // Becomes the suffix of the generated test name, so it has to be unique and made of letters
    // and digits only.
    const char* name;
    // A JSON object from package id to version. The test sets the package id
    // "com.brevanto.paintball", so an entry under another id counts as no record.
    const char* liveVersions;  // the title data entry "LiveVersions"
    const char* appVersion;
    // When false, the back-end is taken down after it was set up but before Init, so the whole
    // start-up runs without an answer.
    bool backendUp;
    bool live;
};

class IsLiveTest : public StartupTest, public ::testing::WithParamInterface<LiveCase> {};

// Package id, version and title data are set before Init because the live check is made during
// start-up. The flag is read straight after Started() with no further waiting, so it must be
// settled by then.
TEST_P(IsLiveTest, FollowsTheBackEndsLiveVersion) {
    const LiveCase& c = GetParam();
    Engine::Device::AppInfo::SetPackageId("com.brevanto.paintball");
    Engine::Device::AppInfo::SetVersion(c.appVersion);
    WriteTitleData("LiveVersions", c.liveVersions);
    StartBackend();
    if (!c.backendUp) TakeBackendDown();
    Quarvex::Init();
    ASSERT_TRUE(Started());
    EXPECT_EQ(Quarvex::IsLive().Value(), c.live);
    if (c.backendUp) {
        // Exactly one call: the version is asked for once per start-up. With the back-end down
        // there is no served request to count.
        EXPECT_EQ(server.Requests().FunctionCalls("GetVersion").size(), 1u);
    }
}

// With 1.3 live, builds 1.3 and 1.2 are live; with 1.2 live, build 1.3 is not. Version 9.0 is live
// as only another package is on record. The last case has no record either, so its false comes
// from the unreachable back-end alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsLiveTest,
    ::testing::Values(LiveCase{"SameVersionIsLive", R"({"com.brevanto.paintball":"1.3"})", "1.3", true, true},
                      LiveCase{"OlderBuildIsLive", R"({"com.brevanto.paintball":"1.3"})", "1.2", true, true},
                      LiveCase{"NewerBuildIsNotLive", R"({"com.brevanto.paintball":"1.2"})", "1.3", true,
                               false},
                      LiveCase{"NoLiveVersionOnRecordIsLive", R"({"com.other":"0.1"})", "9.0", true, true},
                      LiveCase{"UnreachableBackEndIsNotLive", R"({})", "1.0", false, false}),
    [](const ::testing::TestParamInfo<LiveCase>& live) { return live.param.name; });

// The rate-the-app prompt goes through the shipped window manager to the packaged window.
TEST_F(StartupTest, TheRateUsPromptShowsThePackagedWindow) {
    StartBackend();
    Quarvex::Init();
    ASSERT_TRUE(Started());
    Brevanto::Core::IWindowsManager* windows = QuarvexApp::Main().WindowsManager();
    ASSERT_NE(windows, nullptr);
    // Windows are looked up by their concrete type. The window is found while still hidden, so the
    // prompt shows an existing window.
    Brevanto::Core::IWindow* window = windows->FindWindow(typeid(Brevanto::RateUsManager::RateUsWindow));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsShown());
    Quarvex::ShowRateUsWindow();
    // Waits for the animation as well as the shown flag, so that the top window is checked once
    // the window manager has come to rest.
    ASSERT_TRUE(Settle([&] { return window->IsShown() && !windows->IsShowingAnimation(); }));
    EXPECT_EQ(windows->GetTopWindow(), window);

    // A star thanks the player with the packaged message box and ends the attempt as rated.
    Brevanto::Core::IWindow* thanks = windows->FindWindow(typeid(Brevanto::Utils::UI::PopUpWindow));
    ASSERT_NE(thanks, nullptr);
    // Calls the window's handler directly in place of a tap on a star. The wait below needs both
    // halves of the exchange: the thanks box up and the rating window gone.
    dynamic_cast<Brevanto::RateUsManager::RateUsWindow*>(window)->ShowRatedPopup();
    ASSERT_TRUE(
        Settle([&] { return thanks->IsShown() && !window->IsShown() && !windows->IsShowingAnimation(); }));
}

// The facade's message goes to the packaged message box; its promise ends when the box hides.
TEST_F(StartupTest, ShowMessageAnswersWhenTheMessageBoxHides) {
    StartBackend();
    Quarvex::Init();
    ASSERT_TRUE(Started());
    Brevanto::Core::IWindowsManager* windows = QuarvexApp::Main().WindowsManager();
    auto* box = dynamic_cast<Brevanto::Utils::UI::PopUpWindow*>(
        windows->FindWindow(typeid(Brevanto::Utils::UI::PopUpWindow)));
    ASSERT_NE(box, nullptr);
    // The promise is kept so that its state can be checked at each stage: showing the box must
    // leave it pending, and only the okay click may end it.
    auto shown = Quarvex::ShowMessage("generic_error");
    ASSERT_TRUE(Settle([&] { return box->IsShown() && !windows->IsShowingAnimation(); }));
    EXPECT_EQ(shown->CurrentState(), Brevanto::Promises::PromiseState::Pending);
    box->OnOkayClicked();
    // Waits for any end of the promise, not just success, so a rejection fails on the state
    // comparison below instead of running out the wait.
    ASSERT_TRUE(Settle([&] { return shown->CurrentState() != Brevanto::Promises::PromiseState::Pending; }));
    EXPECT_EQ(shown->CurrentState(), Brevanto::Promises::PromiseState::Resolved);
    EXPECT_FALSE(box->IsShown());
}

// Before the web site opens the player confirms in the SDK's message box; the site opens only on
// okay.
TEST_F(StartupTest, TheWebSiteOpensAfterTheMessageBoxsOkay) {
    Brevanto::Core::SecurityUtil::Settings cipher;
    cipher.key = "0123456789abcdef";
    Brevanto::Core::SecurityUtil::Configure(cipher);
    std::vector<std::string> opened;
    // Records the address instead of opening a browser and answers true, as for a successful
    // opening. The opener is global and this one refers to the local vector, so it is replaced at
    // the end of the test.
    Engine::Device::UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    StartBackend();
    Quarvex::Init();
    ASSERT_TRUE(Started());
    // The address checked below carries a user id, so the test is only meaningful with a player
    // logged in.
    ASSERT_TRUE(QuarvexApp::Main().Auth()->LoggedIn());
    Brevanto::Core::IWindowsManager* windows = QuarvexApp::Main().WindowsManager();
    auto* box = dynamic_cast<Brevanto::Utils::UI::PopUpWindow*>(
        windows->FindWindow(typeid(Brevanto::Utils::UI::PopUpWindow)));
    ASSERT_NE(box, nullptr);
    Quarvex::OpenWebsite();
    ASSERT_TRUE(Settle([&] { return box->IsShown() && !windows->IsShowingAnimation(); }));
    // Checked while the box is fully shown, which proves that asking for the site does not open it
    // before the confirmation.
    EXPECT_TRUE(opened.empty());
    box->OnOkayClicked();
    ASSERT_TRUE(Settle([&] { return !opened.empty(); }));
    EXPECT_NE(opened[0].find("/user?id="), std::string::npos) << opened[0];
    Engine::Device::UrlOpener::SetOpener([](const std::string&) { return true; });
}

// A missing connection is not a start-up error: the states pass in the usual order and success is
// called, while the connected flag and the login stay false.
TEST_F(StartupTest, BackendDownStillStartsWithoutConnection) {
    StartBackend();
    TakeBackendDown();
    std::vector<std::string> calls;
    FollowStates();
    Quarvex::Init([&] { calls.push_back("success"); },
                  [&](const std::exception_ptr&) { calls.push_back("error"); });
    ASSERT_TRUE(Started());
    EXPECT_EQ(states,
              (std::vector<std::string>{"Loading=yes", "CoreModulesInitialized", "ModulesInitialized"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"success"}));
    EXPECT_FALSE(Quarvex::Connected().Value());
    EXPECT_FALSE(QuarvexApp::Main().Auth()->LoggedIn());

    // Reconnect once the back-end is back: the facade's flag follows the login's answer.
    BringBackendUp();
    std::vector<bool> seen;
    // The facade's flag outlives the test: the handler is taken off again below.
    const auto follower =
        Brevanto::Core::ValueHanlder<bool>::Bind(&seen, [&seen](bool v) { seen.push_back(v); });
    // Added after the failed login, so the vector holds only changes made from the reconnect on.
    Quarvex::Connected().AddOnValueChanged(follower);
    Quarvex::Reconnect();
    ASSERT_TRUE(Settle([] { return Quarvex::Connected().Value(); }));
    EXPECT_TRUE(QuarvexApp::Main().Auth()->LoggedIn());
    EXPECT_FALSE(seen.empty());
    // Only the last value is pinned; the flag may change more than once on the way to connected.
    EXPECT_EQ(seen.back(), true);
    Quarvex::Connected().RemoveOnValueChanged(follower);
}

TEST_F(StartupTest, TheManifestsAnalyticsHubAndInstallReferrerServeTheApplication) {
    // The desktop install-referrer client with its default (organic) answer, given at once.
    Engine::Referrer::DesktopReferrerSettings settings;
    // With no delay the referrer is answered at once. The client must be in place before Init,
    // because the referrer is reported as part of the login.
    settings.delay = 0.0;
    Engine::Referrer::InstallReferrerClient::SetCurrent(
        std::make_shared<Engine::Referrer::DesktopInstallReferrerClient>(settings));
    Engine::Analytics::AppMetrica::SetInstance(nullptr);
    StartBackend();
    Quarvex::Init([] {}, [](const std::exception_ptr&) { ADD_FAILURE() << "start-up failed"; });
    ASSERT_TRUE(Started());
    QuarvexApp& app = QuarvexApp::Main();

    // The hub with its service modules in the template's order, following the ad provider.
    auto* hub = dynamic_cast<Brevanto::AnalyticsHub::AnalyticsHub*>(app.Analytics());
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->FollowsAds());
    std::vector<std::string> services;
    // The search also returns the hub, which is an analytics manager itself, so it is left out by
    // address. typeid on the dereferenced pointer gives the concrete class, and the comparison
    // below covers order as well as names.
    for (auto* module : hub->GameObject()->GetComponentsInChildren<Brevanto::Core::IAnalyticsManager>())
        if (module != hub)
            services.push_back(Brevanto::Core::ShortTypeName(std::type_index(typeid(*module))));
    EXPECT_EQ(services, (std::vector<std::string>{"AppMetricaManager", "AppsflyerManager",
                                                  "FacebookAnalytics", "TenjinManager"}));
    // A disabled service still gets its module, hence AppsflyerManager in the list above; it
    // announces itself as disabled in the log.
    EXPECT_TRUE(log.Has(Engine::Log::Level::Message, "Appsflyer is disabled. Ignoring..."));

    // The login reported the organic referrer to the back-end.
    ASSERT_NE(
        dynamic_cast<Brevanto::AndroidReferrerProvider::AndroidReferrerProvider*>(app.InstallReferrer()),
        nullptr);
    // The report may arrive after the start-up has ended, so it is waited for. This also
    // guarantees that the element read next exists.
    ASSERT_TRUE(Settle([&] { return !server.Data().Reports(Player(), "ReportInstallReferrer").empty(); }));
    const auto report = nlohmann::json::parse(server.Data().Reports(Player(), "ReportInstallReferrer")[0]);
    EXPECT_EQ(report.at("referrer"), "utm_source=google-play&utm_medium=organic") << report.dump();

    // An interstitial watched reaches AppMetrica's event log in the data folder.
    hub->LogInterstitialWatched();
    // The file is read right after the call with no frames in between, so the event has to be on
    // disk when LogInterstitialWatched returns.
    std::ifstream events(Engine::Device::AppInfo::UserDataFolder() + "/appmetrica-events.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(events, line));
    EXPECT_EQ(nlohmann::json::parse(line).at("event"), "interstitial_watched");
    // One line and no more: the event is written once, and the start-up itself leaves nothing in
    // this log.
    EXPECT_FALSE(std::getline(events, line));
    Engine::Referrer::InstallReferrerClient::SetCurrent(nullptr);
}

// Covers Init at four moments: first call, same frame, a later frame while starting, and after
// completion. Each success must run exactly once and the shared event must be raised once for all
// of them.
TEST_F(StartupTest, InitBeforeDuringAndAfterStartUpRunsEachSuccessOnceInOrder) {
    StartBackend();
    std::vector<std::string> calls;
    int raised = 0;
    auto counted = Quarvex::OnInitialize().Subscribe([&] { ++raised; });
    Quarvex::Init([&] { calls.push_back("first"); },
                  [&](const std::exception_ptr&) { calls.push_back("first error"); });
    // Same frame: queued, boots nothing more.
    Quarvex::Init([&] { calls.push_back("second"); },
                  [&](const std::exception_ptr&) { calls.push_back("second error"); });
    // The boot object already exists in the frame of the first Init. The pointer is kept for the
    // duplicate check at the end.
    Engine::GameObject* boot = Engine::GameObject::FindByName("QuarvexAppBoot");
    ASSERT_NE(boot, nullptr);
    // A later frame, still starting (the login waits for the back-end).
    driver.Step();
    ASSERT_FALSE(Quarvex::Initialized());
    Quarvex::Init([&] { calls.push_back("third"); });
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(Started());
    // The calls made during the start-up are answered in the order they came, and the call that
    // began it is answered last: "second", "third", then "first".
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third", "first"}));
    EXPECT_EQ(raised, 1);
    Quarvex::Init([&] { calls.push_back("after"); });
    // No frame is stepped in between, so on an initialized SDK Init must call success before it
    // returns.
    EXPECT_EQ(calls.back(), "after");
    EXPECT_EQ(calls.size(), 4u);
    // Extra frames give a late second raise the chance to show itself.
    SettleFrames(3);
    EXPECT_EQ(raised, 1);
    // One boot object: the start-up ran once.
    Engine::DestroyImmediate(boot);
    EXPECT_EQ(Engine::GameObject::FindByName("QuarvexAppBoot"), nullptr);
}

// Starts each spending test with a logged-in player and records the balance changes the facade
// announces.
class SpendTest : public StartupTest {
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests can rely on
    // the login.
    void SetUp() override {
        StartBackend();
        Quarvex::Init();
        ASSERT_TRUE(Started());
        ASSERT_TRUE(QuarvexApp::Main().Auth()->LoggedIn());
        Quarvex::Glimmets().AddOnValueChanged(
            Brevanto::Core::ValueHanlder<int>::Bind(this, [this](int v) { balances.push_back(v); }));
    }
    // Spends and answers the result once the back-end replied.
    std::optional<bool> Spend(int amount) {
        // Stays empty when no answer comes, which differs from a refusal: compared with false, an
        // empty result fails. Fatal assertions cannot be used in a function that returns a value,
        // so the wait's outcome is left to that comparison.
        std::optional<bool> result;
        Quarvex::SpendGlimmets(amount)->Done([&](const bool& spent) { result = spent; });
        Settle([&] { return result.has_value(); });
        return result;
    }
    // Use once per test, on an empty wallet: credits are added but the wait is for the balance to
    // equal the amount. Granting 100 and then 50 would make 150 and never match 50. The clearing
    // at the end drops the grant's own notification.
    void Grant(int amount) {
        server.Data().AddCredits(Player(), amount);
        Quarvex::RefreshGlimmetsAmount();
        ASSERT_TRUE(Settle([&] { return Quarvex::Glimmets().Value() == amount; }));
        balances.clear();
    }
    std::vector<int> balances;
};

TEST_F(SpendTest, BackendDecidesAndTheBalanceFollowsOnlyAnAcceptedSpend) {
    struct Case {
        const char* name;
        int amount;
        bool spent;
        int balanceAfter;
    };
    Grant(100);
    // The cases share one wallet, so their order matters: 100 - 30 leaves 70, the three refusals
    // keep it there, and 70 - 70 ends at 0.
    const std::vector<Case> cases = {
        {"accepted", 30, true, 70},
        {"more than the balance", 500, false, 70},
        {"zero is sent and refused", 0, false, 70},
        {"negative is sent and refused", -5, false, 70},
        {"the rest", 70, true, 0},
    };
    for (const Case& c : cases) {
        balances.clear();
        EXPECT_EQ(Spend(c.amount), c.spent) << c.name;
        EXPECT_EQ(Quarvex::Glimmets().Value(), c.balanceAfter) << c.name;
        // The back-end's wallet is compared as well, so a balance changed on only one side is
        // caught.
        EXPECT_EQ(server.Data().GetWallet(Player()).credits, c.balanceAfter) << c.name;
        // An accepted spend announces the new balance exactly once, with no interim value; a
        // refused one announces nothing.
        if (c.spent)
            EXPECT_EQ(balances, (std::vector<int>{c.balanceAfter})) << c.name;
        else
            EXPECT_TRUE(balances.empty()) << c.name;
    }
}

TEST_F(SpendTest, BackendDownOrLoggedOutAnswersFalseAndKeepsTheBalance) {
    Grant(50);
    TakeBackendDown();
    // An unreachable back-end must still yield an answer of false; a promise left open would give
    // an empty result and fail here.
    EXPECT_EQ(Spend(10), false);
    EXPECT_EQ(Quarvex::Glimmets().Value(), 50);
    BringBackendUp();
    // The back-end is up again by now, so the second refusal is due to the missing login alone.
    QuarvexApp::Main().Auth()->Logout();
    EXPECT_EQ(Spend(10), false);
    EXPECT_EQ(Quarvex::Glimmets().Value(), 50);
    // The player is looked up after the logout, so this relies on the custom id still being
    // available then.
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, 50);
    // Rules out a balance that was lowered at first and put back after the refusal, which the
    // value checks above would not notice.
    EXPECT_TRUE(balances.empty());
}

}  // namespace
