// The lottery service through the SDK's real start-up against the local back-end: start-up
// order, the loaded configuration, the fetched lotteries, enrolments and their refusals, and
// a back-end that cannot be reached.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/LotteryFunctions.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/IWalletManager.h"
#include "promise/ExceptionMessage.h"
#include "rewards/lottery/Lottery.h"
#include "rewards/sdk/SdkBackendFixture.h"
#include "tests/support/TempDir.h"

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
  "dailyLottery": {"maximumTicketsPerRaffle": 2, "numbersToPickAmount": 2, "totalNumbersAmount": 3,
                   "rewardsPerGuessedNumber": [{"numbersGuessed": 1, "reward": 4}, {"numbersGuessed": 2, "reward": 9}]},
  "slotMachine": {"slots": [{"chance": 1, "multiplier": 2}]},
  "dayInSeconds": 86400
})";

// Every test shares one service, because Lottery is reached through static calls. The fixture
// therefore clears it around each test and leaves the start itself to the test body, which has to
// call StartWithConfig before Lottery::Init.
class LotteryServiceTest : public QuarvexSDK::Testing::SdkBackendFixture {
protected:
    // Reset on both sides: a test neither inherits a started service nor leaves one behind, even
    // when an assertion ends it early.
    LotteryServiceTest() { Lottery::ResetForTests(); }
    ~LotteryServiceTest() override { Lottery::ResetForTests(); }

    // The configuration is stored before the back-end runs, so a starting client finds it at its
    // first read. Nothing here starts the SDK; Lottery::Init does that, which lets a test change
    // the surroundings in between.
    void StartWithConfig() {
        WriteTitleData("LotteryConfig", CONFIG);
        StartBackend();
    }
    // A rejection counts as settled too, so a true answer says nothing about success. Tests that
    // care check CurrentState or the service's state afterwards.
    bool Settled(const Brevanto::Promises::IPromisePtr<>& promise) {
        return Settle([&] { return promise->CurrentState() != PromiseState::Pending; });
    }
    // Only Done is attached, so a promise that rejects or stays pending gives nullopt. Comparing
    // that with an expected LotteryResult fails, which means each refusal checked through this
    // helper must arrive as a resolved result.
    std::optional<LotteryResult> Enroll(const std::string& id) {
        std::optional<LotteryResult> result;
        Lottery::Instant().Enroll(id)->Done([&](const LotteryResult& r) { result = r; });
        Settle([&] { return result.has_value(); });
        return result;
    }
    // Empty when the back-end has no account for the logged-in custom id, so a caller that needs a
    // real player has to wait for a non-empty answer.
    std::string Player() {
        const std::string customId = QuarvexApp::Main().Auth()->LoggedInCustomId();
        return server.Data().PlayerByCustomId(customId).value_or("");
    }
};

// The handlers must stay out of reach until the start-up has finished, and repeated Init calls
// must share one promise, both while starting and once started.
TEST_F(LotteryServiceTest, StartsAfterTheSdkWithTheTitleConfigAndThePlayersLotteries) {
    StartWithConfig();
    auto first = Lottery::Init();
    EXPECT_THROW(Lottery::Instant(), Brevanto::Core::InvalidOperationException);
    EXPECT_EQ(Lottery::Init(), first);  // the same promise while starting
    EXPECT_EQ(first->CurrentState(), PromiseState::Pending);

    // Not before the SDK's own start-up has succeeded.
    bool sdkFirst = false;
    // The flag is taken inside the callback, at the moment the promise resolves. Asking after the
    // wait would only show that both start-ups finished, not which came first.
    first->Done([&] { sdkFirst = Quarvex::Initialized(); });
    ASSERT_TRUE(Settled(first));
    ASSERT_EQ(first->CurrentState(), PromiseState::Resolved);
    EXPECT_TRUE(sdkFirst);
    EXPECT_TRUE(Lottery::Initialized());

    // Asserted rather than expected, because the next check indexes the second entry.
    ASSERT_EQ(Lottery::Config().instantLotteries.size(), 2u);
    EXPECT_EQ(Lottery::Config().instantLotteries[1].condition.type, "wheel");
    EXPECT_EQ(Lottery::Config().dailyLottery.maximumTicketsPerRaffle, 2);
    EXPECT_EQ(Lottery::Config().dailyLottery.historySize, 30);  // a default the entry lacks
    EXPECT_EQ(Lottery::Config().dayInSeconds, 86400);

    const auto& lotteries = Lottery::Instant().GetLotteries();
    ASSERT_EQ(lotteries.size(), 2u);
    EXPECT_EQ(lotteries[0].id, "wheel");
    // Nothing has been played yet, so all of the configured maximumAttempts remain: 2 - 0 = 2.
    EXPECT_EQ(Lottery::Instant().GetLotteryAttemptsLeft("wheel"), 2);
    EXPECT_FALSE(Lottery::Instant().IsOnCooldown("wheel"));

    EXPECT_EQ(Lottery::Init(), first);  // started: nothing new is sent
}

// Plays the wheel until its two attempts are gone and then once more. The balance goes from before
// to before + 10, to before + 20, and stays there.
TEST_F(LotteryServiceTest, EnrolmentsPayRefreshTheBalanceAndEndInACooldown) {
    StartWithConfig();
    ASSERT_TRUE(Settled(Lottery::Init()));
    ASSERT_TRUE(Lottery::Initialized());
    // Subscribed after the start-up has settled, so the list holds changes raised by the
    // enrolments and none from the first fetch.
    std::vector<InstantLotteryState> changes;
    Engine::Connection follow = InstantLotteryHandler::OnInstantLotteryChanged().Subscribe(
        [&](const InstantLotteryState& state) { changes.push_back(state); });
    auto* wallet = QuarvexApp::Main().Wallet();
    // Later checks are relative to this reading, so they hold whatever balance the player starts
    // with.
    const int before = wallet->Credits().Value();

    EXPECT_EQ(Enroll("wheel"), (LotteryResult{LotteryResultType::Success, 10}));
    // The client's balance and the server's are compared separately: the first shows that the
    // wallet was refreshed, the second that the prize was really paid.
    EXPECT_EQ(wallet->Credits().Value(), before + 10);
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, before + 10);
    ASSERT_EQ(changes.size(), 2u);  // the locked lottery's counter, then the wheel
    EXPECT_EQ(changes[0].id, "super");
    EXPECT_EQ(changes[0].conditionCounter, 1);
    EXPECT_EQ(Lottery::Instant().GetLotteryAttemptsLeft("wheel"), 1);
    // The pair is (counter, target). The condition of "super" counts "wheel" enrolments up to 5,
    // so one enrolment gives (1, 5) and the lottery stays locked.
    std::pair<int, int> progress;
    EXPECT_TRUE(Lottery::Instant().IsLocked("super", progress));
    EXPECT_EQ(progress, std::make_pair(1, 5));

    // The second enrolment uses up maximumAttempts, after which the cooldown is running.
    EXPECT_EQ(Enroll("wheel"), (LotteryResult{LotteryResultType::Success, 10}));
    EXPECT_EQ(wallet->Credits().Value(), before + 20);
    EXPECT_TRUE(Lottery::Instant().IsOnCooldown("wheel"));
    // The configured cooldown is 60 minutes. The five minutes allowed on either side absorb the
    // time the test takes and small differences between clocks.
    const auto cooldown = Lottery::Instant().GetLotteryCooldown("wheel");
    EXPECT_GT(cooldown, std::chrono::minutes(55));
    EXPECT_LE(cooldown, std::chrono::minutes(65));

    // The back-end refuses while the cooldown runs and pays nothing.
    EXPECT_EQ(Enroll("wheel"), (LotteryResult{LotteryResultType::InvalidRequest, 0}));
    EXPECT_EQ(wallet->Credits().Value(), before + 20);
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, before + 20);
    // The refusal also leaves a log line that names the lottery.
    EXPECT_TRUE(log.HasSubstring("Enroll Instant Lottery with id 'wheel': "));

    // A re-read agrees with what the enrolments left.
    std::optional<int> attempts;
    // The wheel comes first in the configuration, so front() is its entry. The count is 2 and not
    // 3, since the refused enrolment used no attempt.
    Lottery::Instant().FetchLotteries()->Done(
        [&](const InstantLotteryHandler::LotteryList& list) { attempts = list.front().attemptsMade; });
    ASSERT_TRUE(Settle([&] { return attempts.has_value(); }));
    EXPECT_EQ(attempts, 2);
}

// Covers a lottery that exists but is locked, with 0 of its 5 wheel enrolments made, and ids the
// configuration does not hold. They all come back as the same InvalidRequest with a prize of 0.
TEST_F(LotteryServiceTest, RefusedEnrolmentsAreInvalidRequestsAndChangeNothing) {
    StartWithConfig();
    ASSERT_TRUE(Settled(Lottery::Init()));
    const int before = QuarvexApp::Main().Wallet()->Credits().Value();
    for (const char* id : {"super", "no_such_lottery", ""}) {
        // The loop shares one expectation, so the trace tells which id failed.
        SCOPED_TRACE(id);
        EXPECT_EQ(Enroll(id), (LotteryResult{LotteryResultType::InvalidRequest, 0}));
    }
    EXPECT_EQ(QuarvexApp::Main().Wallet()->Credits().Value(), before);
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, before);
    // Index 1 is "super", the one refused lottery that has a state in which an attempt could have
    // been counted.
    EXPECT_EQ(Lottery::Instant().GetLotteries()[1].attemptsMade, 0);
}

// The daily data carries the server's clock, so without a connection the start-up fails with the
// transport code's name; once the back-end is back the next Init starts and plays.
TEST_F(LotteryServiceTest, ABackendThatCannotBeReachedFailsTheStartUntilItIsBack) {
    // The back-end starts once before it is taken down, so its title data is already in place when
    // it returns.
    StartWithConfig();
    TakeBackendDown();
    // Kept to the end of the test, so the later comparison can tell the new attempt's promise from
    // this one.
    auto failed = Lottery::Init();
    ASSERT_TRUE(Settled(failed));
    ASSERT_EQ(failed->CurrentState(), PromiseState::Rejected);
    std::string why;
    // The promise has already settled, so the handler runs during this call and the text can be
    // checked on the next line.
    failed->Catch([&](const std::exception_ptr& e) { why = Brevanto::Promises::ExceptionMessage(e); });
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(Lottery::Initialized());
    EXPECT_THROW(Lottery::Daily(), Brevanto::Core::InvalidOperationException);

    // The order matters: the back-end returns, the SDK reconnects, and only when it reports the
    // connection does Init run again. An earlier Init could fail on the same missing connection.
    BringBackendUp();
    Quarvex::Reconnect();
    ASSERT_TRUE(Settle([] { return Quarvex::Connected().Value(); }));
    auto again = Lottery::Init();
    EXPECT_NE(again, failed);
    ASSERT_TRUE(Settled(again));
    ASSERT_EQ(again->CurrentState(), PromiseState::Resolved);
    const int before = QuarvexApp::Main().Wallet()->Credits().Value();
    EXPECT_EQ(Enroll("wheel"), (LotteryResult{LotteryResultType::Success, 10}));
    EXPECT_EQ(QuarvexApp::Main().Wallet()->Credits().Value(), before + 10);
}

// Tickets go to the back-end, which refuses one beyond the maximum; once the raffle has taken
// place the claim pays what the drawn numbers give, once.
TEST_F(LotteryServiceTest, TicketsAreRegisteredDrawnAndClaimedOnce) {
    // Walks one raffle through its states: accepting tickets, full and waiting, drawn, claimed.
    // Each step relies on what the previous one left in the player's stored data.
    StartWithConfig();
    ASSERT_TRUE(Settled(Lottery::Init()));
    auto& daily = Lottery::Daily();
    EXPECT_EQ(daily.State(), QuarvexSDK::Lottery::Models::DailyLotteryState::AcceptingTickets);
    EXPECT_GT(daily.GetTimeTillNextRaffle(), std::chrono::seconds(0));
    // The cooldowns of the instant lotteries read the same clock.
    EXPECT_EQ(Lottery::ServerNow(), daily.Now());

    // Settled would accept a rejection as well; the ticket count after the loop is what proves
    // both were registered. With maximumTicketsPerRaffle at 2, the second ticket also moves the
    // state on to waiting.
    for (std::vector<int> numbers : {std::vector<int>{1, 2}, std::vector<int>{2, 3}})
        ASSERT_TRUE(Settled(daily.RegisterTicket(numbers)));
    EXPECT_EQ(daily.GetCurrentTickets().size(), 2u);
    EXPECT_EQ(daily.State(), QuarvexSDK::Lottery::Models::DailyLotteryState::WaitingForRaffleResults);
    // A valid pick of two different numbers from three, so the number of tickets is the reason it
    // is refused.
    auto refused = daily.RegisterTicket({1, 3});
    ASSERT_TRUE(Settled(refused));
    EXPECT_EQ(refused->CurrentState(), PromiseState::Rejected);
    EXPECT_EQ(daily.GetCurrentTickets().size(), 2u);

    // The tickets still belong to the current raffle, so a claim has to be rejected without using
    // them up; the later claim needs them.
    auto early = daily.ClaimReward();
    ASSERT_TRUE(Settle([&] { return early->CurrentState() != PromiseState::Pending; }));
    EXPECT_EQ(early->CurrentState(), PromiseState::Rejected);  // not drawn yet

    // A day passes on the back-end: the tickets now belong to a raffle in the past.
    auto kept = nlohmann::json::parse(*server.Data().GetFunctionData(Player(), "dailyLottery"));
    // Moves the tickets back by one raffle instead of moving the clock: an id of 500 becomes 499.
    // The other stored fields, the tickets among them, are written back as they were.
    kept["raffleId"] = kept["raffleId"].get<long long>() - 1;
    server.Data().SetFunctionData(Player(), "dailyLottery", kept.dump());

    const int before = QuarvexApp::Main().Wallet()->Credits().Value();
    std::optional<QuarvexSDK::Lottery::Models::DailyRaffleResult> result;
    daily.ClaimReward()->Done([&](const QuarvexSDK::Lottery::Models::DailyRaffleResult& r) { result = r; });
    ASSERT_TRUE(Settle([&] { return result.has_value(); }));
    ASSERT_EQ(result->ActualNumbers.size(), 2u);
    ASSERT_EQ(result->PlayerTickets.size(), 2u);
    // Two of three numbers drawn: each ticket guesses one or both.
    int expected = 0;
    // The draw is random, so the sum follows the reported guesses. If 1 and 2 are drawn, {1, 2}
    // guesses both for 9 and {2, 3} guesses one for 4, 13 in all; if 1 and 3 are drawn, each
    // guesses one, 8 in all. No ticket can guess none, as two pairs out of three numbers always
    // share one.
    for (const auto& ticket : result->PlayerTickets) expected += ticket.numbersGuessed == 2 ? 9 : 4;
    EXPECT_EQ(result->TotalReward, expected);
    EXPECT_EQ(QuarvexApp::Main().Wallet()->Credits().Value(), before + expected);
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, before + expected);
    EXPECT_TRUE(daily.GetCurrentTickets().empty());
    ASSERT_TRUE(daily.GetLastRaffle().has_value());

    // The first claim emptied the tickets, so a repeat finds nothing to pay and leaves the
    // server's balance alone.
    auto twice = daily.ClaimReward();
    ASSERT_TRUE(Settle([&] { return twice->CurrentState() != PromiseState::Pending; }));
    EXPECT_EQ(twice->CurrentState(), PromiseState::Rejected);
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, before + expected);
}

// The single slot has multiplier 2, so a bet of 10 returns 20 and the balance rises by the
// difference, 10.
TEST_F(LotteryServiceTest, TheSlotMachinePaysTheBetTimesTheMultiplier) {
    StartWithConfig();
    ASSERT_TRUE(Settled(Lottery::Init()));
    // Credits can only be added to an account that exists, hence the wait for the player's id.
    ASSERT_TRUE(Settle([&] { return !Player().empty(); }));
    server.Data().AddCredits(Player(), 30);
    // The credits were added directly on the server. Spin checks the bet against the client's own
    // balance, so without this refresh it could refuse the bet unsent.
    ASSERT_TRUE(Settled(QuarvexApp::Main().Wallet()->Refresh()));
    const int before = QuarvexApp::Main().Wallet()->Credits().Value();
    ASSERT_GE(before, 30);
    std::optional<QuarvexSDK::Lottery::SlotMachineHandler::SlotMachineResult> result;
    Lottery::SlotMachine().Spin(10)->Done(
        [&](const QuarvexSDK::Lottery::SlotMachineHandler::SlotMachineResult& r) { result = r; });
    ASSERT_TRUE(Settle([&] { return result.has_value(); }));
    EXPECT_EQ(*result, (QuarvexSDK::Lottery::SlotMachineHandler::SlotMachineResult{true, 2.0f, 20}));
    EXPECT_EQ(QuarvexApp::Main().Wallet()->Credits().Value(), before + 10);
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, before + 10);
}

// A failed SDK start-up rejects the service's start-up instead of leaving it waiting; the next
// Init starts again with a new promise.
TEST_F(LotteryServiceTest, AFailedSdkStartRejectsAndTheNextInitStartsAgain) {
    // Makes the SDK's start-up fail by pointing the resources at an empty directory after the
    // back-end is up, then restores them and starts again.
    StartWithConfig();
    const ::Test::TempDir empty("lottery-no-assets");
    Engine::Assets::Resources::SetRoot(empty.String());
    // The boot configuration has to be dropped with each change of root, otherwise a start could
    // go on using what was read from the previous one.
    Brevanto::Core::BootConfig::Forget();
    auto failed = Lottery::Init();
    ASSERT_TRUE(Settled(failed));
    EXPECT_EQ(failed->CurrentState(), PromiseState::Rejected);
    EXPECT_FALSE(Lottery::Initialized());
    EXPECT_THROW(Lottery::Instant(), Brevanto::Core::InvalidOperationException);

    Engine::Assets::Resources::SetRoot(BREVANTO_ASSETS_DIR);
    Brevanto::Core::BootConfig::Forget();
    auto again = Lottery::Init();
    EXPECT_NE(again, failed);
    ASSERT_TRUE(Settled(again));
    EXPECT_EQ(again->CurrentState(), PromiseState::Resolved);
    EXPECT_EQ(Lottery::Instant().GetLotteries().size(), 2u);
}

// The connection is lost after a successful start, so the handler exists and the failure shows up
// in the enrolment itself.
TEST_F(LotteryServiceTest, AnEnrolmentAfterTheBackendWentAwaySettlesAndPaysNothing) {
    StartWithConfig();
    ASSERT_TRUE(Settled(Lottery::Init()));
    TakeBackendDown();
    const int before = QuarvexApp::Main().Wallet()->Credits().Value();
    const auto result = Enroll("wheel");
    // Having a value shows that the promise resolved with an error result instead of rejecting or
    // hanging; it also guards the dereferences below.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->type, LotteryResultType::ConnectionError)
        << QuarvexSDK::Lottery::Models::LotteryResultTypeName(result->type);
    // The test reads the server's data directly, not over the connection, so it can do so while
    // the back-end is down.
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, before);
    EXPECT_EQ(QuarvexApp::Main().Wallet()->Credits().Value(), before);
}

}  // namespace
