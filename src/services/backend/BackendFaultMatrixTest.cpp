// Reliability: the whole set of back-end modules started against a back-end that is down, too
// slow for each time limit, answering HTTP 500, dropping connections, sending bodies that are
// not JSON or answers without their payloads. In every case the application's start-up reaches
// ModulesInitialized within its limits, and every promise the modules hand out afterwards
// settles.

#include <functional>

#include "core/interfaces/CloudScriptResponse.h"
#include "core/interfaces/ICloudLeaderboards.h"
#include "core/interfaces/IFacebookCloudAuthentication.h"
#include "core/interfaces/IWalletManager.h"
#include "services/backend/BackendFixture.h"
#include "services/backend/PlayfabCloudScriptManager.h"
#include "services/backend/PlayfabConfigManager.h"

namespace Brevanto::Playfab::Testing {
namespace {

using LocalBackend::Fault;
using LocalBackend::FaultKind;

// The time limits on the way of a start-up: the advertising id and the login (5 s each) before
// the others start; then the wallet's call, or a sync's login and its title-data fetch.
constexpr double START_UP_LIMIT = 5.0 + 5.0 + 5.0 + 5.0 + PlayfabConfigManager::FETCH_TIME_LIMIT_SECONDS;

// Everywhere() reaches just the endpoints in this list. When a module starts to call another one,
// add it here, or that call keeps getting healthy answers in the cases meant to break everything.
const char* const ENDPOINTS[] = {
    "Client/LoginWithCustomID",      "Client/ExecuteCloudScript",
    "Client/GetTitleData",           "Client/GetUserData",
    "Client/UpdateUserData",         "Client/UpdateUserTitleDisplayName",
    "Client/GetLeaderboard",         "Client/GetLeaderboardAroundPlayer",
    "Client/UpdatePlayerStatistics", "Client/LoginWithFacebook",
    "Client/LinkFacebookAccount",
};

// One row of the matrix: a name that ends up in the test's name, and the action that brings the
// fault about. Writing "class" in the parameter type declares the fixture before its definition
// below.
struct MatrixCase {
    const char* name;
    std::function<void(class FaultMatrixTest&)> apply;
};

// GoogleTest finds this overload by the argument's namespace and prints the case by name in its
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const MatrixCase& c, std::ostream* out) {
    *out << c.name;
}

// The bool of the parameter says whether a healthy start has gone before, so that the faulty one
// finds a stored profile.
class FaultMatrixTest : public BackendFixture,
                        public ::testing::WithParamInterface<std::tuple<MatrixCase, bool>> {
public:
    // Big frames: the limits are tens of seconds of the manual clock.
    FaultMatrixTest() : BackendFixture(0.25) {
        WriteAsset("Configs/TestTuning", R"({"$type":"Brevanto.Playfab.Testing.TestTuning","speed":1})");
        WriteAsset(
            "Configs/PlayfabConfigManagerConfig",
            R"({"$type":"Brevanto.Playfab.PlayfabConfigManagerConfig","configsToSync":["Configs/TestTuning"],)"
            R"("autoSyncFrequency":30})");
        WriteAsset("Configs/Boards/Coins",
                   R"({"$type":"Brevanto.Playfab.PlayfabLeaderboardConfig","id":"coins"})");
        WriteAsset("Configs/TestScores", R"({"$type":"Brevanto.Playfab.Testing.TestScores"})");
        // Both paths must match the assets written just above; they tie the leaderboards module to
        // the "coins" board and the test's scores handler.
        WriteAsset(
            "Configs/LeaderboardsConfig",
            R"({"$type":"Brevanto.Playfab.LeaderboardsConfig","leaderboards":[{"Path":"Configs/Boards/Coins"}],)"
            R"("scoresHandler":{"Path":"Configs/TestScores"}})");
        // Written ahead of StartBackend(), because the back-end reads title data when it starts.
        // The value 5 differs from the asset's 1, so a sync has a real change to bring in.
        WriteTitleData("TestTuning", R"({"speed": 5})");
        StartBackend();
    }

    // The delay has a meaning for FaultKind::Delay; the other kinds are added with the default of
    // 0.
    void Everywhere(FaultKind kind, int delayMs = 0) {
        for (const char* endpoint : ENDPOINTS) {
            Fault fault(endpoint, kind, true);
            fault.delayMs = delayMs;
            server.Faults().Add(fault);
        }
    }
    void Slow(const char* endpoint) {
        Fault fault(endpoint, FaultKind::Delay, true);
        // Two minutes, far more than the test waits: Drive() spends about 30 ms of real time on a
        // frame of 0.25 s, so the time limits on the manual clock run out long before such an
        // answer.
        fault.delayMs = 120000;
        server.Faults().Add(fault);
    }
    // This and its neighbours are public because the lambdas in CASES call them from outside the
    // class.
    void Add(Fault fault) { server.Faults().Add(std::move(fault)); }
    void Down() { TakeBackendDown(); }

protected:
    // The test ignores the returned promise and polls BackendApp::Initialized() instead, which
    // lets Drive() bound the wait on the manual clock.
    Promises::IPromisePtr<> StartEverything() {
        return Start({Link(NETWORK), Link(PRIVACY), Link(ADS), Link(REFERRER), AuthLink(), Link(SCRIPT),
                      Link(CONFIGS, "Configs/PlayfabConfigManagerConfig"), Link(WALLET),
                      Link(LEADERBOARDS, "Configs/LeaderboardsConfig"), Link(FACEBOOK_SIDE),
                      Link(FACEBOOK, "Configs/PlayfabConfig")},
                     &boot);
    }

    // Frames until `done`, waiting briefly in real time before each for answers that are on
    // their way (a stalled request is not waited for).
    bool Drive(const std::function<bool()>& done, double manualSeconds) {
        // The bound is manual time, not a frame count. With 0.25 s frames, 60 s are 240 frames and
        // cost at most about 7 s of real waiting, even if a request stalls throughout.
        const double end = driver.Now() + manualSeconds;
        while (driver.Now() < end) {
            if (done()) return true;
            ::Test::PumpMainThreadUntil([&] { return Quiet() || done(); }, std::chrono::milliseconds(30));
            // Checked again before stepping, so a condition met by an answer that has just arrived
            // does not cost another frame of manual time.
            if (done()) return true;
            driver.Step();
        }
        // The last Step() may have met the condition after the loop's final check.
        return done();
    }

    // A settled-or-not flag for any promise.
    template <class P>
    void Track(const char* what, const P& promise) {
        // Shared with the handlers, which keep the flag alive for as long as the promise holds
        // them.
        auto flag = std::make_shared<bool>(false);
        // A rejection counts as settled; the matrix asks whether a promise ends, not whether the
        // call succeeds.
        promise->Catch([flag](const std::exception_ptr&) { *flag = true; });
        // Decided at compile time: a promise without a value accepts a Done handler with no
        // argument, while the others get a generic handler that takes one argument of any type.
        if constexpr (requires { promise->Done([flag] {}); }) {
            promise->Done([flag] { *flag = true; });
        } else {
            promise->Always([flag](const auto&) { *flag = true; });
        }
        // The name is kept so that a promise left open can be reported by the call it came from.
        tracked.emplace_back(what, flag);
    }
    bool AllSettled() {
        for (const auto& [what, flag] : tracked) {
            if (!*flag) return false;
        }
        return true;
    }

    TestBoot boot;
    // A member and not a local of the test, so the object handed to LoadConfig lives as long as
    // the fixture.
    TestTuning tuning;
    std::vector<std::pair<std::string, std::shared_ptr<bool>>> tracked;
};

TEST_P(FaultMatrixTest, StartUpEndsInTimeAndEveryPromiseSettles) {
    const auto& [c, keptProfile] = GetParam();
    // A complete healthy start, then Unload, so the second start meets what the first one stored.
    // The frame afterwards lets the shutdown finish before the next start.
    if (keptProfile) {
        StartEverything();
        ASSERT_TRUE(Drive([] { return BackendApp::Initialized(); }, START_UP_LIMIT));
        BackendApp::Unload();
        driver.Step();
    }
    // Applied after the warm-up, which therefore runs without the fault, and before the start that
    // is measured.
    c.apply(*this);

    const double begun = driver.Now();
    StartEverything();
    // The extra second is four frames of slack, for limits that expire between two frames and are
    // noticed at the next one.
    ASSERT_TRUE(Drive([] { return BackendApp::Initialized(); }, START_UP_LIMIT + 1.0))
        << "start-up still open after " << driver.Now() - begun << " s";
    EXPECT_LE(driver.Now() - begun, START_UP_LIMIT + 1.0);

    // Every request without a limit of its own ends within the client's.
    Engine::PlayFab::Settings settings = client_->GetSettings();
    // Set after start-up, which has to meet its bound with the limits it normally runs under. At
    // 1.5 s a hanging request ends after about six frames, well within the 60 s allowed below.
    settings.requestTimeLimitSeconds = 1.5;
    client_->SetSettings(settings);

    auto* auth = Get<Core::ICloudAuthentication>();
    // From here the calls are issued back to back without a frame driven in between, so they
    // overlap and each has to settle despite the others.
    Track("Login", auth->Login());
    Track("LoginWithDeviceId", auth->LoginWithDeviceId());
    Track("GetData", auth->GetData("color"));
    Track("UploadData", auth->UploadData("color", "red"));
    Track("GetSaveData",
          auth->GetSaveData(*Engine::Reflect::Registry::Global().Find("Brevanto.Playfab.Testing.TestSave"),
                            [] { return std::make_shared<TestSave>(); }));
    Track("SetDisplayName", auth->SetDisplayName("Matrix"));
    Track("ExecuteCloudScript",
          Get<Core::ICloudScriptManager>()->ExecuteCloudScript<Core::CloudScriptResponse>("GetWallet"));
    Track("Refresh", Get<Core::IWalletManager>()->Refresh());
    Track("LoadConfig", Get<Core::ICloudConfigManager>()->LoadConfig(tuning));
    Track("LoadNewConfig", Get<Core::ICloudConfigManager>()->LoadConfig<TestRecord>());
    Track("ForcePostAllScores", Get<Core::ICloudLeaderboards>()->ForcePostAllScores());
    // The configuration names one board, so in a normal start this adds two promises to the list.
    for (Core::ILeaderboard* board : Get<Core::ICloudLeaderboards>()->GetLeaderboards()) {
        Track("FetchEntries", board->FetchEntries(false));
        Track("FetchPlayerEntry", board->FetchPlayerEntry());
    }
    // The profile and its token are in place before either Facebook call is made, so both have an
    // account to work with.
    TestFacebook::profile = std::make_shared<Core::FacebookProfile>();
    TestFacebook::profile->SetAccessToken("token-1");
    Track("FacebookLogin", Get<Core::IFacebookCloudAuthentication>()->Login());
    Track("LinkAccount", Get<Core::IFacebookCloudAuthentication>()->LinkAccount());
    // Raised while the calls above may still be open, so whatever the modules do on resume
    // competes with them.
    boot.OnResumed().Raise();

    const bool settled = Drive([&] { return AllSettled(); }, 60.0);
    // Goes through the list before the overall check, so the output names each promise that stayed
    // open.
    for (const auto& [what, flag] : tracked) EXPECT_TRUE(*flag) << what << " never settled";
    EXPECT_TRUE(settled);
}

// Healthy is the control row: if it fails, the trouble lies in the set-up or the modules and not
// in the handling of faults.
const MatrixCase CASES[] = {
    {"Healthy", [](FaultMatrixTest&) {}},
    {"Down", [](FaultMatrixTest& t) { t.Down(); }},
    {"LoginTooSlow", [](FaultMatrixTest& t) { t.Slow("Client/LoginWithCustomID"); }},
    {"ScriptTooSlow", [](FaultMatrixTest& t) { t.Slow("Client/ExecuteCloudScript"); }},
    {"TitleDataTooSlow", [](FaultMatrixTest& t) { t.Slow("Client/GetTitleData"); }},
    {"EverythingTooSlow",
     [](FaultMatrixTest& t) {
         // The advertising id does not answer either, so its 5 s run out before the login's do.
         // This makes it the row that leans hardest on START_UP_LIMIT.
         Engine::Device::Identity::SetAdvertisingIdMode(Engine::Device::Identity::AdvertisingIdMode::Never);
         t.Everywhere(FaultKind::Delay, 120000);
     }},
    {"Http500", [](FaultMatrixTest& t) { t.Everywhere(FaultKind::HttpStatusNoBody); }},
    {"Dropped", [](FaultMatrixTest& t) { t.Everywhere(FaultKind::DropConnection); }},
    {"NotJson", [](FaultMatrixTest& t) { t.Everywhere(FaultKind::NotJson); }},
    {"LoginWithoutPayload",
     [](FaultMatrixTest& t) {
         t.Add(Fault("Client/LoginWithCustomID", FaultKind::LoginWithoutPayload, true));
     }},
    {"ScriptsWithoutResult",
     [](FaultMatrixTest& t) {
         // The "fn:" prefix aims at a single cloud function, so ExecuteCloudScript still answers
         // for the others. One function returns no result, the other reports an exception.
         t.Add(Fault("fn:GetWallet", FaultKind::ResultAbsent, true));
         t.Add(Fault("fn:ReportInstallReferrer", FaultKind::ScriptException, true));
     }},
    {"LoginRefused",
     [](FaultMatrixTest& t) {
         // The back-end does answer here, with an error in place of a session, so the login fails
         // without any time limit being involved.
         t.Add(Fault("Client/LoginWithCustomID", FaultKind::ErrorCode, true, 1001, "AccountNotFound"));
     }},
};

// Each of the 12 rows runs with and without a kept profile, which makes 24 tests.
INSTANTIATE_TEST_SUITE_P(Matrix, FaultMatrixTest,
                         ::testing::Combine(::testing::ValuesIn(CASES), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<MatrixCase, bool>>& caseInfo) {
                             // GoogleTest accepts letters, digits and underscores here and needs
                             // unique names, so a new row's name must follow that. The row Down
                             // gives Down_FirstStart and Down_KeptProfile.
                             return std::string(std::get<0>(caseInfo.param).name) +
                                    (std::get<1>(caseInfo.param) ? "_KeptProfile" : "_FirstStart");
                         });

}  // namespace
}  // namespace Brevanto::Playfab::Testing
