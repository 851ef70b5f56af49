// The daily-lottery and slot-machine handlers on a scripted cloud-script module and a manual
// clock: the state table, the server-clock estimate, what each answer does to the data, the
// wallet and the promises.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "promise/ExceptionMessage.h"
#include "promise/Promise.h"
#include "rewards/lottery/DailyLotteryHandler.h"
#include "rewards/lottery/ScriptedCloudScripts.h"
#include "rewards/lottery/SlotMachineHandler.h"
#include "rewards/sdk/SdkTestDoubles.h"
#include "tests/support/LogCapture.h"

namespace {

using Brevanto::Core::CloudScriptResponseCode;
using Brevanto::Promises::PromiseState;
using QuarvexSDK::Lottery::DailyLotteryHandler;
using QuarvexSDK::Lottery::SlotMachineHandler;
using QuarvexSDK::Lottery::Configs::LotteryConfig;
using QuarvexSDK::Lottery::Models::DailyLotteryState;
using QuarvexSDK::Lottery::Models::DailyRaffleResult;
using QuarvexSDK::Lottery::Testing::ScriptedCloudScripts;

// Builds the data object as the server sends it. Ticket ids count from 1, all tickets hold the
// same numbers, and both times are in server seconds, so nextRaffle minus now is the wait the
// handler should work out.
std::string DataJson(int tickets, long long nextRaffle, bool ready, long long now) {
    std::string list;
    for (int i = 0; i < tickets; ++i)
        list += std::string(i ? "," : "") + R"({"id": )" + std::to_string(i + 1) +
                R"(, "numbers": [1, 2, 3, 4]})";
    return R"({"nextRaffleId": 7, "tickets": [)" + list + R"(], "raffleHistory": [{"id": 6}],
              "nextRaffleTimestamp": )" +
           std::to_string(nextRaffle) + R"(, "rewardIsReady": )" + (ready ? "true" : "false") +
           R"(, "now": )" + std::to_string(now) + "}";
}

// The handler's clock reads the realtime member through the captured pointer, so a test moves time
// just by assigning to it. Replies come from the scripted queue and settle at once, which lets the
// tests look at a promise right after the call.
class DailyLotteryHandlerTest : public ::testing::Test {
protected:
    DailyLotteryHandlerTest() {
        auto config = std::make_shared<LotteryConfig>();
        DailyLotteryHandler::Clock clock;
        clock.realtime = [this] { return realtime; };
        // A recognisable value, so a test can tell the fallback clock from a server estimate.
        clock.fallbackNow = [] { return 123; };
        handler = std::make_shared<DailyLotteryHandler>(&scripts, &wallet, config, clock);
        updated = handler->OnDataUdpated().Subscribe([this] { ++updates; });
    }

    // Queues one reply and then fetches. Use it only where the handler is going to send: if the
    // fetch is skipped, the reply stays queued for a later call.
    PromiseState Fetch(const std::string& json, CloudScriptResponseCode code = CloudScriptResponseCode::OK) {
        scripts.answers.push_back({code, json});
        return handler->FetchLotteryData()->CurrentState();
    }

    ::Test::LogCapture log;
    // The handler holds plain pointers to the scripts and the wallet, so both are declared before
    // it and destroyed after it.
    ScriptedCloudScripts scripts;
    QuarvexSDK::Testing::TestWallet wallet;
    std::shared_ptr<DailyLotteryHandler> handler;
    double realtime = 1000.0;
    int updates = 0;
    Engine::Connection updated;
};

// The raffle at 10000; the data was received at real time 1000 with the server at 9000.
TEST_F(DailyLotteryHandlerTest, TheStateFollowsTheTicketsTheRaffleTimeAndTheReadyFlag) {
    struct Case {
        int tickets;
        double realtime;
        bool ready;
        DailyLotteryState state;
    };
    // Real time 2000 is the raffle's moment, since 1000 s after the reply the server clock goes
    // from 9000 to 10000. Claiming needs a ticket, an ended raffle and the ready flag together.
    // When one of them is missing, five tickets mean waiting and fewer mean that tickets are still
    // accepted.
    const Case cases[] = {
        {0, 1000.0, false, DailyLotteryState::AcceptingTickets},
        {0, 2000.0, true, DailyLotteryState::AcceptingTickets},
        {3, 1000.0, false, DailyLotteryState::AcceptingTickets},
        {5, 1000.0, false, DailyLotteryState::WaitingForRaffleResults},
        {5, 1999.9, true, DailyLotteryState::WaitingForRaffleResults},  // one fraction short
        {5, 2000.0, true, DailyLotteryState::ReadyToClaimReward},       // the exact second
        {1, 2000.0, true, DailyLotteryState::ReadyToClaimReward},
        {3, 2500.0, false, DailyLotteryState::AcceptingTickets},
        {5, 2500.0, false, DailyLotteryState::WaitingForRaffleResults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tickets) + " tickets at " + std::to_string(c.realtime));
        // Set back before the fetch, because the server clock is counted from the real time at
        // which the reply arrives.
        realtime = 1000.0;
        // A new handler for each case: one that still held the previous data would see its raffle
        // ahead again at real time 1000 and would not send the fetch.
        handler = std::make_shared<DailyLotteryHandler>(
            &scripts, &wallet, std::make_shared<LotteryConfig>(),
            DailyLotteryHandler::Clock{[this] { return realtime; }, {}});
        ASSERT_EQ(Fetch(DataJson(c.tickets, 10000, c.ready, 9000)), PromiseState::Resolved);
        realtime = c.realtime;
        // The exact second counts as ended; at 1999.9 the estimate is still 9999.
        EXPECT_EQ(handler->IsCurrentRaffleEnded(), c.realtime >= 2000.0);
        EXPECT_EQ(handler->State(), c.state);
        // Reading the state leaves the data as it was.
        EXPECT_EQ(handler->State(), c.state);
        EXPECT_EQ(handler->Data()->nextRaffleTimestamp, 10000);
    }
}

TEST_F(DailyLotteryHandlerTest, TheServerClockRunsOnFromTheReplyInWholeSeconds) {
    ASSERT_EQ(Fetch(DataJson(0, 10000, false, 9000)), PromiseState::Resolved);
    EXPECT_EQ(handler->Now(), 9000);
    // Parts of a second are dropped, not rounded, so 0.999 s leaves the clock at 9000.
    realtime = 1000.0 + 0.999;
    EXPECT_EQ(handler->Now(), 9000);
    realtime = 1000.0 + 600.5;
    EXPECT_EQ(handler->Now(), 9600);
    EXPECT_EQ(handler->GetTimeTillNextRaffle(), std::chrono::seconds(400));
    // Long after start-up a single-precision difference would lose seconds.
    realtime = 1000.0 + 40'000'001.0;
    // A float holds whole numbers exactly only up to 16,777,216, so 40,000,001 would become
    // 40,000,000 and the result would be a second behind.
    EXPECT_EQ(handler->Now(), 9000 + 40'000'001);
    // Past the raffle the time left goes negative instead of stopping at zero.
    EXPECT_LT(handler->GetTimeTillNextRaffle(), std::chrono::seconds(0));
}

TEST_F(DailyLotteryHandlerTest, EveryQueryIsSafeBeforeTheFirstFetch) {
    EXPECT_EQ(handler->State(), DailyLotteryState::AcceptingTickets);
    EXPECT_EQ(handler->Now(), 123);
    EXPECT_FALSE(handler->IsCurrentRaffleEnded());
    EXPECT_EQ(handler->GetTimeTillNextRaffle(), std::chrono::seconds(0));
    // With no data no ticket counts as used, so the full allowance of five is left.
    EXPECT_EQ(handler->GetAvaialbleTicketAmountLeft(), 5);
    EXPECT_TRUE(handler->GetHistory().empty());
    EXPECT_FALSE(handler->GetLastRaffle().has_value());
    EXPECT_TRUE(handler->GetCurrentTickets().empty());
    // Checked after all the queries, so it proves that at least one of them logged the message,
    // not which one.
    EXPECT_TRUE(log.Has(Engine::Log::Level::Error, DailyLotteryHandler::NO_DATA_MESSAGE));
}

TEST_F(DailyLotteryHandlerTest, AFetchIsSentOnlyWhenTheRaffleIsNotAhead) {
    // The first fetch has no raffle to compare with, so it is sent, and its failure leaves the
    // data empty.
    EXPECT_EQ(Fetch("null", CloudScriptResponseCode::NoInternet), PromiseState::Rejected);
    EXPECT_FALSE(handler->Data().has_value());
    ASSERT_EQ(Fetch(DataJson(2, 10000, false, 9000)), PromiseState::Resolved);
    EXPECT_EQ(handler->GetAvaialbleTicketAmountLeft(), 3);
    EXPECT_EQ(handler->GetLastRaffle()->id, 6);
    EXPECT_EQ(scripts.calls.size(), 2u);
    // Called directly, not through Fetch, because no reply may be left in the queue when nothing
    // is sent.
    EXPECT_EQ(handler->FetchLotteryData()->CurrentState(), PromiseState::Resolved);
    EXPECT_EQ(scripts.calls.size(), 2u);  // still ahead: nothing sent
    // The estimate is now exactly 10000, equal to the raffle time, which no longer counts as
    // ahead.
    realtime = 2000.0;
    std::optional<std::string> error;
    scripts.answers.push_back({CloudScriptResponseCode::NotLoggedIn, "null"});
    handler->FetchLotteryData()->Catch(
        [&](const std::exception_ptr& e) { error = Brevanto::Promises::ExceptionMessage(e); });
    EXPECT_EQ(scripts.calls.size(), 3u);
    EXPECT_EQ(error, "NotLoggedIn");
    EXPECT_EQ(handler->Data()->tickets.size(), 2u);  // a failed call keeps the data
    EXPECT_EQ(scripts.calls.back().method, "GetDailyLotteryData");
}

TEST_F(DailyLotteryHandlerTest, RegistrationsAndClaimsReplaceTheDataAndRefreshTheWallet) {
    ASSERT_EQ(Fetch(DataJson(0, 10000, false, 9000)), PromiseState::Resolved);
    // A registration's reply wraps the data in an object with its own code and error, unlike the
    // plain data a fetch gets.
    scripts.answers.push_back({CloudScriptResponseCode::OK, R"({"code": 200, "error": "", "data": )" +
                                                                DataJson(1, 10000, false, 9100) + "}"});
    EXPECT_EQ(handler->RegisterTicket({4, 8, 15, 16})->CurrentState(), PromiseState::Resolved);
    EXPECT_EQ(scripts.calls.back().method, "RegisterDailyLottery");
    EXPECT_EQ(scripts.calls.back().args, R"({"id":0,"numbers":[4,8,15,16]})");
    EXPECT_EQ(handler->GetCurrentTickets().size(), 1u);
    // One signal in total after the fetch and the registration together.
    EXPECT_EQ(updates, 1);

    std::optional<std::string> refusal;
    // The call itself succeeds here; the refusal is the code inside the reply, and its error text
    // becomes the rejection's message.
    scripts.answers.push_back({CloudScriptResponseCode::OK, R"({"code": 403, "error": "Too many tickets"})"});
    handler->RegisterTicket({1, 2, 3, 4})->Catch([&](const std::exception_ptr& e) {
        refusal = Brevanto::Promises::ExceptionMessage(e);
    });
    EXPECT_EQ(refusal, "Too many tickets");
    EXPECT_EQ(handler->GetCurrentTickets().size(), 1u);
    // A refused registration raises no signal, so listeners don't redraw for unchanged data.
    EXPECT_EQ(updates, 1);

    // Differs from the 48 in the reply, so the later check can pass only if the claim wrote the
    // balance.
    wallet.credits.SetValue(50);
    scripts.answers.push_back(
        {CloudScriptResponseCode::OK,
         R"({"code": 200, "error": "", "data": )" + DataJson(0, 20000, false, 10005) +
             R"(, "totalReward": 0, "ticketResults": [{"numbersGuessed": 0, "reward": 0}],
                                   "raffle": {"id": 7, "numbers": [9, 10, 11, 12], "timestamp": 10000},
                                   "wallet": {"rubyCredits": 48}})"});
    std::optional<DailyRaffleResult> result;
    handler->ClaimReward()->Done([&](const DailyRaffleResult& r) { result = r; });
    // An assertion that ends the test, because the lines below read through the optional.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->ActualNumbers, (std::vector<int>{9, 10, 11, 12}));
    EXPECT_EQ(result->TotalReward, 0);
    EXPECT_EQ(result->UnixTimestamp, 10000);
    // The data in the reply holds no tickets, so the one counted here can't have been taken from
    // the new ticket list.
    EXPECT_EQ(result->PlayerTickets.size(), 1u);
    EXPECT_EQ(wallet.credits.Value(), 48);  // refreshed even without a reward
    // The claim's reply also restarts the server clock from its own time: the old estimate would
    // still be 9000, as real time has not moved.
    EXPECT_EQ(handler->Now(), 10005);
    EXPECT_EQ(updates, 2);

    scripts.answers.push_back({CloudScriptResponseCode::NoInternet, "null"});
    std::optional<std::string> offline;
    handler->ClaimReward()->Catch(
        [&](const std::exception_ptr& e) { offline = Brevanto::Promises::ExceptionMessage(e); });
    EXPECT_EQ(offline, "NoInternet");
    // A call that fails leaves the balance from the last good reply.
    EXPECT_EQ(wallet.credits.Value(), 48);
}

class SlotMachineHandlerTest : public ::testing::Test {
protected:
    // The handler is a direct member built from the addresses of the two doubles, so it has to
    // stay declared after them.
    SlotMachineHandlerTest() : handler(&scripts, &wallet, std::make_shared<LotteryConfig>()) {
        wallet.credits.SetValue(100);
    }
    SlotMachineHandler::SlotMachineResult Spin(int bet) {
        std::optional<SlotMachineHandler::SlotMachineResult> result;
        handler.Spin(bet)->Done([&](const SlotMachineHandler::SlotMachineResult& r) { result = r; });
        EXPECT_TRUE(result.has_value());
        return result.value_or(SlotMachineHandler::SlotMachineResult{true, 0, 0});
    }

    ScriptedCloudScripts scripts;
    QuarvexSDK::Testing::TestWallet wallet;
    SlotMachineHandler handler;
};

TEST_F(SlotMachineHandlerTest, OnlyABetAboveZeroAndWithinTheBalanceIsSent) {
    struct Case {
        int bet;
        bool sent;
    };
    // Both edges of the allowed range with a balance of 100: 0 and 101 are refused, 1 and 100 are
    // sent.
    const Case cases[] = {{0, false}, {-1, false}, {101, false}, {100, true}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bet);
        scripts.calls.clear();
        // The reply sets the balance to 100 again, so each case is judged against the same limit.
        scripts.answers.push_back(
            {CloudScriptResponseCode::OK,
             R"({"code": 200, "error": "", "reward": 20, "multiplier": 2.0, "wallet": {"rubyCredits": 100}})"});
        const auto result = Spin(c.bet);
        ASSERT_EQ(scripts.calls.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(scripts.calls[0].method, "RollSlotMachine");
            EXPECT_EQ(scripts.calls[0].args, R"({"bet":)" + std::to_string(c.bet) + "}");
            EXPECT_EQ(result, (SlotMachineHandler::SlotMachineResult{true, 2.0f, 20}));
        } else {
            EXPECT_EQ(result, SlotMachineHandler::SlotMachineResult{});
            // A refused bet never uses its reply, so the reply is removed before the next case
            // queues its own.
            scripts.answers.clear();
        }
    }
}

TEST_F(SlotMachineHandlerTest, ARefusalOrAFailedCallIsAFailureAndLeavesTheBalance) {
    // The refusal carries a balance of 3 on purpose; the check for 100 below shows that it is
    // ignored.
    scripts.answers.push_back(
        {CloudScriptResponseCode::OK, R"({"code": 400, "error": "no", "wallet": {"rubyCredits": 3}})"});
    EXPECT_EQ(Spin(10), SlotMachineHandler::SlotMachineResult{});
    scripts.answers.push_back({CloudScriptResponseCode::NoInternet, "null"});
    EXPECT_EQ(Spin(10), SlotMachineHandler::SlotMachineResult{});
    EXPECT_EQ(wallet.credits.Value(), 100);
    // A spin that wins nothing still succeeds, and the balance is the 90 from the reply.
    scripts.answers.push_back(
        {CloudScriptResponseCode::OK,
         R"({"code": 200, "error": "", "reward": 0, "multiplier": 0, "wallet": {"rubyCredits": 90}})"});
    EXPECT_EQ(Spin(10), (SlotMachineHandler::SlotMachineResult{true, 0.0f, 0}));
    EXPECT_EQ(wallet.credits.Value(), 90);
}

}  // namespace
