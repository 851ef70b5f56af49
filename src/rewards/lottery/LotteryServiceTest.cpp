// The lottery service through the SDK's real start-up against the local back-end: start-up
// order, the loaded configuration, the fetched lotteries, enrolments and their refusals, and
// a back-end that cannot be reached.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/LotteryFunctions.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/IWalletManager.h"
#include "rewards/lottery/Lottery.h"
#include "rewards/sdk/SdkBackendFixture.h"

namespace {

using Brevanto::Promises::PromiseState;
using QuarvexSDK::Quarvex;
using QuarvexSDK::QuarvexApp;
using QuarvexSDK::Lottery::InstantLotteryHandler;
using QuarvexSDK::Lottery::Lottery;
using QuarvexSDK::Lottery::Models::InstantLotteryState;
using QuarvexSDK::Lottery::Models::LotteryResult;
using QuarvexSDK::Lottery::Models::LotteryResultType;

// Every prize of the wheel pays 10, so the outcome of a draw is known.
constexpr const char* CONFIG = R"({
  "instantLotteries": [
    {"id": "wheel", "maximumAttempts": 2, "cooldownMinutes": 60,
     "possibleRewards": [{"amount": 10, "chance": 1}], "condition": {"type": "", "targetAmount": 0}},
    {"id": "super", "maximumAttempts": 1, "cooldownMinutes": 60,
     "possibleRewards": [{"amount": 100, "chance": 1}], "condition": {"type": "wheel", "targetAmount": 5}}
  ],
  "dailyLottery": {"maximumTicketsPerRaffle": 7},
  "dayInSeconds": 86400
})";

class LotteryServiceTest : public QuarvexSDK::Testing::SdkBackendFixture {
protected:
    LotteryServiceTest() { Lottery::ResetForTests(); }
    ~LotteryServiceTest() override { Lottery::ResetForTests(); }

    void StartWithConfig() {
        WriteTitleData("LotteryConfig", CONFIG);
        StartBackend();
    }
    bool Settled(const Brevanto::Promises::IPromisePtr<>& promise) {
        return Settle([&] { return promise->CurrentState() != PromiseState::Pending; });
    }
    std::optional<LotteryResult> Enroll(const std::string& id) {
        std::optional<LotteryResult> result;
        Lottery::Instant().Enroll(id)->Done([&](const LotteryResult& r) { result = r; });
        Settle([&] { return result.has_value(); });
        return result;
    }
    std::string Player() {
        const std::string customId = QuarvexApp::Main().Auth()->LoggedInCustomId();
        return server.Data().PlayerByCustomId(customId).value_or("");
    }
};

TEST_F(LotteryServiceTest, StartsAfterTheSdkWithTheTitleConfigAndThePlayersLotteries) {
    StartWithConfig();
    auto first = Lottery::Init();
    EXPECT_THROW(Lottery::Instant(), Brevanto::Core::InvalidOperationException);
    EXPECT_EQ(Lottery::Init(), first);  // the same promise while starting
    EXPECT_EQ(first->CurrentState(), PromiseState::Pending);

    // Not before the SDK's own start-up has succeeded.
    bool sdkFirst = false;
    first->Done([&] { sdkFirst = Quarvex::Initialized(); });
    ASSERT_TRUE(Settled(first));
    ASSERT_EQ(first->CurrentState(), PromiseState::Resolved);
    EXPECT_TRUE(sdkFirst);
    EXPECT_TRUE(Lottery::Initialized());

    ASSERT_EQ(Lottery::Config().instantLotteries.size(), 2u);
    EXPECT_EQ(Lottery::Config().instantLotteries[1].condition.type, "wheel");
    EXPECT_EQ(Lottery::Config().dailyLottery.maximumTicketsPerRaffle, 7);
    EXPECT_EQ(Lottery::Config().dailyLottery.totalNumbersAmount, 55);  // a default the entry lacks
    EXPECT_EQ(Lottery::Config().dayInSeconds, 86400);

    const auto& lotteries = Lottery::Instant().GetLotteries();
    ASSERT_EQ(lotteries.size(), 2u);
    EXPECT_EQ(lotteries[0].id, "wheel");
    EXPECT_EQ(Lottery::Instant().GetLotteryAttemptsLeft("wheel"), 2);
    EXPECT_FALSE(Lottery::Instant().IsOnCooldown("wheel"));

    EXPECT_EQ(Lottery::Init(), first);  // started: nothing new is sent
}

TEST_F(LotteryServiceTest, EnrolmentsPayRefreshTheBalanceAndEndInACooldown) {
    StartWithConfig();
    ASSERT_TRUE(Settled(Lottery::Init()));
    ASSERT_TRUE(Lottery::Initialized());
    std::vector<InstantLotteryState> changes;
    Engine::Connection follow = InstantLotteryHandler::OnInstantLotteryChanged().Subscribe(
        [&](const InstantLotteryState& state) { changes.push_back(state); });
    auto* wallet = QuarvexApp::Main().Wallet();
    const int before = wallet->Credits().Value();

    EXPECT_EQ(Enroll("wheel"), (LotteryResult{LotteryResultType::Success, 10}));
    EXPECT_EQ(wallet->Credits().Value(), before + 10);
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, before + 10);
    ASSERT_EQ(changes.size(), 2u);  // the locked lottery's counter, then the wheel
    EXPECT_EQ(changes[0].id, "super");
    EXPECT_EQ(changes[0].conditionCounter, 1);
    EXPECT_EQ(Lottery::Instant().GetLotteryAttemptsLeft("wheel"), 1);
    std::pair<int, int> progress;
    EXPECT_TRUE(Lottery::Instant().IsLocked("super", progress));
    EXPECT_EQ(progress, std::make_pair(1, 5));

    EXPECT_EQ(Enroll("wheel"), (LotteryResult{LotteryResultType::Success, 10}));
    EXPECT_EQ(wallet->Credits().Value(), before + 20);
    EXPECT_TRUE(Lottery::Instant().IsOnCooldown("wheel"));
    const auto cooldown = Lottery::Instant().GetLotteryCooldown("wheel");
    EXPECT_GT(cooldown, std::chrono::minutes(55));
    EXPECT_LE(cooldown, std::chrono::minutes(65));

    // The back-end refuses while the cooldown runs and pays nothing.
    EXPECT_EQ(Enroll("wheel"), (LotteryResult{LotteryResultType::InvalidRequest, 0}));
    EXPECT_EQ(wallet->Credits().Value(), before + 20);
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, before + 20);
    EXPECT_TRUE(log.HasSubstring("Enroll Instant Lottery with id 'wheel': "));

    // A re-read agrees with what the enrolments left.
    std::optional<int> attempts;
    Lottery::Instant().FetchLotteries()->Done(
        [&](const InstantLotteryHandler::LotteryList& list) { attempts = list.front().attemptsMade; });
    ASSERT_TRUE(Settle([&] { return attempts.has_value(); }));
    EXPECT_EQ(attempts, 2);
}

TEST_F(LotteryServiceTest, RefusedEnrolmentsAreInvalidRequestsAndChangeNothing) {
    StartWithConfig();
    ASSERT_TRUE(Settled(Lottery::Init()));
    const int before = QuarvexApp::Main().Wallet()->Credits().Value();
    for (const char* id : {"super", "no_such_lottery", ""}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Enroll(id), (LotteryResult{LotteryResultType::InvalidRequest, 0}));
    }
    EXPECT_EQ(QuarvexApp::Main().Wallet()->Credits().Value(), before);
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, before);
    EXPECT_EQ(Lottery::Instant().GetLotteries()[1].attemptsMade, 0);
}

// The start-up needs no connection: the defaults stand in for the configuration and the list
// stays empty; once the back-end is back the same service plays.
TEST_F(LotteryServiceTest, StartsWithTheBackendDownAndPlaysOnceItIsBack) {
    StartWithConfig();
    TakeBackendDown();
    auto started = Lottery::Init();
    ASSERT_TRUE(Settled(started));
    ASSERT_EQ(started->CurrentState(), PromiseState::Resolved);
    EXPECT_TRUE(Lottery::Config().instantLotteries.empty());
    EXPECT_TRUE(Lottery::Instant().GetLotteries().empty());
    const int before = QuarvexApp::Main().Wallet()->Credits().Value();
    EXPECT_EQ(Enroll("wheel"), (LotteryResult{LotteryResultType::ConnectionError, 0}));
    EXPECT_EQ(QuarvexApp::Main().Wallet()->Credits().Value(), before);

    BringBackendUp();
    Quarvex::Reconnect();
    ASSERT_TRUE(Settle([] { return Quarvex::Connected().Value(); }));
    EXPECT_EQ(Lottery::Init(), started);
    EXPECT_EQ(Enroll("wheel"), (LotteryResult{LotteryResultType::Success, 10}));
    EXPECT_EQ(QuarvexApp::Main().Wallet()->Credits().Value(), before + 10);
}

// A failed SDK start-up rejects the service's start-up instead of leaving it waiting; the next
// Init starts again with a new promise.
TEST_F(LotteryServiceTest, AFailedSdkStartRejectsAndTheNextInitStartsAgain) {
    StartWithConfig();
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("lottery-no-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    Engine::Assets::Resources::SetRoot(empty.string());
    Brevanto::Core::BootConfig::Forget();
    auto failed = Lottery::Init();
    ASSERT_TRUE(Settled(failed));
    EXPECT_EQ(failed->CurrentState(), PromiseState::Rejected);
    EXPECT_FALSE(Lottery::Initialized());
    EXPECT_THROW(Lottery::Instant(), Brevanto::Core::InvalidOperationException);

    Engine::Assets::Resources::SetRoot(BREVANTO_ASSETS_DIR);
    Brevanto::Core::BootConfig::Forget();
    std::filesystem::remove_all(empty);
    auto again = Lottery::Init();
    EXPECT_NE(again, failed);
    ASSERT_TRUE(Settled(again));
    EXPECT_EQ(again->CurrentState(), PromiseState::Resolved);
    EXPECT_EQ(Lottery::Instant().GetLotteries().size(), 2u);
}

TEST_F(LotteryServiceTest, AnEnrolmentAfterTheBackendWentAwaySettlesAndPaysNothing) {
    StartWithConfig();
    ASSERT_TRUE(Settled(Lottery::Init()));
    TakeBackendDown();
    const int before = QuarvexApp::Main().Wallet()->Credits().Value();
    const auto result = Enroll("wheel");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->type, LotteryResultType::ConnectionError)
        << QuarvexSDK::Lottery::Models::LotteryResultTypeName(result->type);
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, before);
    EXPECT_EQ(QuarvexApp::Main().Wallet()->Credits().Value(), before);
}

}  // namespace
