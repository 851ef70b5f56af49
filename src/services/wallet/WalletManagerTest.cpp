// The wallet against the local back-end: start-up, resume, ForceRefresh and failed refreshes,
// with and without a wallet kept from an earlier run.

#include "services/wallet/WalletManager.h"

#include "core/shared/Wallet.h"
#include "services/backend/BackendFixture.h"
#include "services/backend/PlayfabCloudScriptManager.h"
#include "tests/support/LogCapture.h"

#include <optional>

namespace Brevanto::WalletManager {
namespace {

using LocalBackend::Fault;
using LocalBackend::FaultKind;
using Playfab::Testing::BackendApp;

class WalletTest : public Playfab::Testing::BackendFixture {
protected:
    WalletTest() { StartBackend(); }

    Promises::IPromisePtr<> StartWallet() {
        return Start({Link(NETWORK), AuthLink(), Link(SCRIPT), Link(WALLET)}, &boot);
    }
    Core::IWalletManager& Wallet() { return *Get<Core::IWalletManager>(); }
    std::vector<int> SeenCredits() const { return seen; }
    void Follow() {
        Wallet().Credits().AddOnValueChanged(
            Core::ValueHanlder<int>::Bind(this, [this](int v) { seen.push_back(v); }));
    }
    bool Kept() { return Engine::Prefs::Store::Default().HasKey("Wallet"); }
    std::string KeptText() { return Engine::Prefs::Store::Default().GetString("Wallet"); }
    std::size_t WalletCalls() { return server.Requests().FunctionCalls("GetWallet").size(); }

    // A first run that creates the player on the back-end, who then earns `credits`.
    void EarlierRun(int credits) {
        StartWallet();
        ASSERT_TRUE(StartedUp());
        server.Data().AddCredits(Get<Core::ICloudAuthentication>()->Profile()->Id().value(), credits);
        ASSERT_TRUE(Settle([&] { return WalletCalls() == 1; }));
        BackendApp::Unload();
        driver.Step();
        server.Requests().Clear();
    }

    Playfab::Testing::TestBoot boot;
    std::vector<int> seen;
};

TEST_F(WalletTest, StartUpPublishesAndKeepsTheBackEndsWallet) {
    EarlierRun(150);
    StartWallet();
    Follow();
    ASSERT_TRUE(StartedUp());
    EXPECT_EQ(Wallet().Credits().Value(), 150);
    EXPECT_EQ(Wallet().Country(), "US");
    EXPECT_EQ(KeptText(), R"({"rubyCredits":150,"country":"US"})");
    const auto calls = server.Requests().FunctionCalls("GetWallet");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].body["FunctionParameter"], nlohmann::json::object());
    EXPECT_EQ(calls[0].body.value("RevisionSelection", ""), "Live");
}

TEST_F(WalletTest, AFirstStartWithoutConnectionPublishesZeroAndKeepsNothing) {
    TakeBackendDown();
    StartWallet();
    Follow();
    ASSERT_TRUE(StartedUp());
    EXPECT_EQ(Wallet().Credits().Value(), 0);
    EXPECT_EQ(Wallet().Country(), "");
    EXPECT_FALSE(Kept());
}

TEST_F(WalletTest, AStartWithoutConnectionPublishesTheKeptWallet) {
    EarlierRun(75);
    // The earlier run's answer showed 0: the credits came after it. One more run keeps 75.
    StartWallet();
    ASSERT_TRUE(StartedUp());
    BackendApp::Unload();
    driver.Step();

    TakeBackendDown();
    StartWallet();
    Follow();
    ASSERT_TRUE(StartedUp());
    EXPECT_EQ(seen, std::vector<int>{75});
    EXPECT_EQ(Wallet().Country(), "US");
}

TEST_F(WalletTest, EveryResumeAsksAgain) {
    EarlierRun(10);
    StartWallet();
    ASSERT_TRUE(StartedUp());
    EXPECT_EQ(WalletCalls(), 1u);
    server.Data().AddCredits(Get<Core::ICloudAuthentication>()->Profile()->Id().value(), 5);
    Follow();
    boot.OnResumed().Raise();
    boot.OnResumed().Raise();
    ASSERT_TRUE(Settle([&] { return seen.size() == 2; }));
    EXPECT_EQ(WalletCalls(), 3u);
    EXPECT_EQ(seen, (std::vector<int>{15, 15}));
}

TEST_F(WalletTest, ForceRefreshPublishesAndKeepsAndAFailedRefreshRepeatsIt) {
    StartWallet();
    ASSERT_TRUE(StartedUp());
    Follow();
    Wallet().ForceRefresh(150);
    EXPECT_EQ(seen, std::vector<int>{150});
    EXPECT_EQ(KeptText(), R"({"rubyCredits":150,"country":"US"})");

    server.Faults().Add(Fault("fn:GetWallet", FaultKind::ErrorCode, true));
    bool handled = false;
    Wallet().Refresh()->Done([&] { handled = true; });
    ASSERT_TRUE(Settle([&] { return handled; }));
    EXPECT_EQ(seen, (std::vector<int>{150, 150}));
    EXPECT_EQ(KeptText(), R"({"rubyCredits":150,"country":"US"})");
}

// Every failed refresh publishes the last known balance and leaves the kept wallet alone.
struct FailureCase {
    const char* name;
    FaultKind kind;
};

class WalletFailureTest : public WalletTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WalletFailureTest, TheLastKnownBalanceIsPublishedAgain) {
    EarlierRun(40);
    StartWallet();
    ASSERT_TRUE(StartedUp());
    ASSERT_EQ(Wallet().Credits().Value(), 40);
    const std::string kept = KeptText();
    Follow();
    Fault fault("fn:GetWallet", GetParam().kind, true);
    fault.payload = nlohmann::json{{"rubyCredits", "lots"}};
    server.Faults().Add(fault);
    bool handled = false;
    Wallet().Refresh()->Done([&] { handled = true; });
    ASSERT_TRUE(Settle([&] { return handled; }));
    EXPECT_EQ(seen, std::vector<int>{40});
    EXPECT_EQ(KeptText(), kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, WalletFailureTest,
                         ::testing::Values(FailureCase{"ServiceUnavailable", FaultKind::ErrorCode},
                                           FailureCase{"ScriptThrows", FaultKind::ScriptException},
                                           FailureCase{"NoResult", FaultKind::ResultAbsent},
                                           FailureCase{"WrongShape", FaultKind::ResultWrongShape},
                                           FailureCase{"NotJson", FaultKind::NotJson},
                                           FailureCase{"Dropped", FaultKind::DropConnection}),
                         [](const ::testing::TestParamInfo<FailureCase>& caseInfo) {
                             return caseInfo.param.name;
                         });

TEST_F(WalletTest, ARefreshThatNeverComesBackEndsWithinTheCallLimit) {
    EarlierRun(5);
    Fault stalled("fn:GetWallet", FaultKind::Delay, true);
    stalled.delayMs = 60000;
    server.Faults().Add(stalled);
    const double begun = driver.Now();
    StartWallet();
    ASSERT_TRUE(Settle([&] { return Get<Core::ICloudAuthentication>()->Connected().Value(); }));
    driver.Step(3);
    EXPECT_FALSE(BackendApp::Initialized());
    EXPECT_EQ(client_->PendingRequests(), 1);
    driver.AdvanceReal(Playfab::PlayfabCloudScriptManager::CALL_TIME_LIMIT_SECONDS);
    driver.Step(2);
    EXPECT_TRUE(BackendApp::Initialized());
    EXPECT_LE(driver.Now() - begun, Playfab::PlayfabCloudScriptManager::CALL_TIME_LIMIT_SECONDS + 1.0);
    EXPECT_EQ(Wallet().Credits().Value(), 0);
}

struct SpendArgs {
    std::int32_t amount = 0;
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) { visitor.Field("amount", amount); }
};

// A spend whose answer comes after the call's time limit is reported as no connection, but the
// back-end did it: the balance the player sees must catch up once answers come again.
struct LateCase {
    const char* name;
    int delayMs;       // how long the back-end holds the spend's answer (real time)
    bool anotherCall;  // whether an unrelated call is what shows the connection is back
    bool lateAnswerLogged;
};

class WalletLateAnswerTest : public WalletTest, public ::testing::WithParamInterface<LateCase> {};

TEST_P(WalletLateAnswerTest, TheBalanceCatchesUpWithASpendAnsweredTooLate) {
    const LateCase& c = GetParam();
    EarlierRun(100);
    StartWallet();
    ASSERT_TRUE(StartedUp());
    ASSERT_EQ(Wallet().Credits().Value(), 100);

    Fault slow("fn:SpendGlimmets", FaultKind::Delay);
    slow.delayMs = c.delayMs;
    server.Faults().Add(slow);
    ::Test::LogCapture capture(false);
    std::optional<Core::CloudScriptResponseCode> code;
    Get<Core::ICloudScriptManager>()
        ->Execute("SpendGlimmets", Core::CloudScriptArgs::Record(SpendArgs{30}), nullptr, false, false)
        ->Done([&](Core::CloudScriptResponseCode answer) { code = answer; });
    ASSERT_TRUE(Settle([&] { return server.Requests().FunctionCalls("SpendGlimmets").size() == 1; }));
    driver.AdvanceReal(Playfab::PlayfabCloudScriptManager::CALL_TIME_LIMIT_SECONDS + 0.5);
    driver.Step(2);
    ASSERT_EQ(code, Core::CloudScriptResponseCode::NoInternet);
    EXPECT_EQ(Wallet().Credits().Value(), 100);
    EXPECT_EQ(server.Data().GetWallet(Get<Core::ICloudAuthentication>()->Profile()->Id().value()).credits,
              70);

    if (c.anotherCall) {
        // The player reconnects; the next answer shows the connection is back.
        Get<Core::ICloudAuthentication>()->Login();
        ASSERT_TRUE(Settle([&] { return Get<Core::ICloudAuthentication>()->Connected().Value(); }));
        Get<Core::ICloudScriptManager>()->Execute("GetVersion", {}, nullptr, false, false);
    }
    ASSERT_TRUE(Settle([&] { return Wallet().Credits().Value() == 70; }));
    EXPECT_EQ(KeptText(), R"({"rubyCredits":70,"country":"US"})");
    EXPECT_EQ(capture.HasSubstring("Cloud script SpendGlimmets answered after the time limit"),
              c.lateAnswerLogged);
}

INSTANTIATE_TEST_SUITE_P(Cases, WalletLateAnswerTest,
                         ::testing::Values(LateCase{"LateAnswer", 300, false, true},
                                           LateCase{"AnswerHeldPastTheTest", 60000, true, false}),
                         [](const ::testing::TestParamInfo<LateCase>& test) { return test.param.name; });

}  // namespace
}  // namespace Brevanto::WalletManager
