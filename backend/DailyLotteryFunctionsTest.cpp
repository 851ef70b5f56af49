/*
 * Plays the daily lottery through the registered handlers, as a client would, and checks replies,
 * wallets and what later calls still see. The fixture replaces time and chance with two plain
 * fields, so a test moves the clock by assigning now and decides a drawing by filling draws before
 * the first call that needs it. Two players share one store, which shows what belongs to a player
 * and what to everyone. A last test without the fixture runs the shipped title data.
 */
#include "backend/DailyLotteryFunctions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <string>

#include "backend/CloudScriptRegistry.h"
#include "backend/Server.h"
#include "backend/Store.h"
#include "backend/TitleData.h"

namespace LocalBackendTest {
namespace {

using nlohmann::json;
using namespace LocalBackend;

// Must agree with the "cooldownHours" of 24 in the fixture's configuration, or the expected raffle
// ids and times no longer hold.
constexpr std::int64_t PERIOD = 24 * 3600;

// The functions on an in-memory store, a clock the test moves and a scripted drawing: each draw
// takes the next scripted index into the numbers not drawn yet (so {0, 0, 0} draws 1, 2, 3).
class DailyLotteryFunctionsTest : public ::testing::Test {
protected:
    DailyLotteryFunctionsTest() : store("") {
        // Small limits keep the edges within reach: the third ticket is one too many, 11 is out of
        // range, and the third claimed raffle pushes the first out of the history.
        titleData.Set("LotteryConfig", R"({"dailyLottery": {
          "rewardsPerGuessedNumber": [{"numbersGuessed": 1, "reward": 5}, {"numbersGuessed": 2, "reward": 50},
                                      {"numbersGuessed": 3, "reward": 500}],
          "maximumTicketsPerRaffle": 2, "numbersToPickAmount": 3, "totalNumbersAmount": 10,
          "historySize": 2, "cooldownHours": 24}})");
        LotteryEnvironment environment;
        // Captures the fixture and not the value, so a later assignment to now reaches the
        // handlers already registered.
        environment.now = [this] { return now; };
        environment.uniform = [this](std::uint64_t bound) {
            // An empty script gives index 0 each time, so a test that sets no draws gets the
            // numbers 1, 2 and 3.
            std::uint64_t value = draws.empty() ? 0 : draws.front();
            if (!draws.empty()) draws.pop_front();
            return value % bound;
        };
        RegisterDailyLotteryFunctions(registry, titleData, environment);
        player = store.CreatePlayer("CustomId", "US").id;
        other = store.CreatePlayer("CustomId", "US").id;
    }

    // An empty who stands for the fixture's first player. An unknown function fails the test and
    // yields a null reply, so the empty handler is not called.
    json Run(const std::string& function, const json& parameter = nullptr, const std::string& who = "") {
        auto handler = registry.Find(function);
        EXPECT_TRUE(handler.has_value()) << function;
        return handler ? (*handler)(who.empty() ? player : who, parameter, store) : json();
    }
    json Register(const json& numbers, const std::string& who = "") {
        return Run("RegisterDailyLottery", json{{"id", 0}, {"numbers", numbers}}, who);
    }
    std::int64_t Credits(const std::string& who = "") {
        return store.GetWallet(who.empty() ? player : who).credits;
    }

    CloudScriptRegistry registry;
    TitleData titleData;
    Store store;
    std::string player;
    std::string other;
    // The division by PERIOD gives 20000, so the upcoming raffle is 20001, due in 23 hours.
    std::int64_t now = 20000 * PERIOD + 3600;  // one hour into a period
    std::deque<std::uint64_t> draws;
};

TEST_F(DailyLotteryFunctionsTest, AFreshPlayerSeesTheNextRaffleAtTheEndOfThePeriod) {
    const json data = Run("GetDailyLotteryData");
    // Compares the whole object, so a missing or an extra field fails too.
    EXPECT_EQ(data, (json{{"nextRaffleId", 20001},
                          {"tickets", json::array()},
                          {"raffleHistory", json::array()},
                          {"nextRaffleTimestamp", 20001 * PERIOD},
                          {"rewardIsReady", false},
                          {"now", now}}));
    now = 20001 * PERIOD;  // the exact second of the raffle: it has taken place
    // Without tickets nothing ties the player to raffle 20001, so the reply moves straight on to
    // the next.
    EXPECT_EQ(Run("GetDailyLotteryData")["nextRaffleId"], 20002);
}

// Tickets are registered, the raffle is drawn at its time for everyone, each player claims once.
TEST_F(DailyLotteryFunctionsTest, TicketsAreDrawnAtTheRaffleTimeAndPaidOnce) {
    const json first = Register({1, 2, 3});
    ASSERT_EQ(first["code"], LOTTERY_OK) << first.dump();
    // The request carried id 0; the kept ticket has the id given out by the back-end.
    EXPECT_EQ(first["data"]["tickets"], (json::array({{{"id", 1}, {"numbers", {1, 2, 3}}}})));
    ASSERT_EQ(Register({4, 9, 10})["code"], LOTTERY_OK);
    ASSERT_EQ(Register({5, 6, 7}, other)["code"], LOTTERY_OK);
    // The ticket itself is valid, so only the limit of two can refuse it. The other player's
    // ticket does not count towards that limit.
    const json full = Register({7, 8, 9});
    EXPECT_EQ(full["code"], DAILY_TICKETS_FULL);
    EXPECT_FALSE(full["error"].get<std::string>().empty());
    EXPECT_EQ(Run("GetDailyLotteryData")["tickets"].size(), 2u);

    EXPECT_EQ(Run("ClaimDailyLotteryReward")["code"], DAILY_NOT_DRAWN);
    // The last second before the raffle, to pin the boundary from below.
    now = 20001 * PERIOD - 1;
    EXPECT_FALSE(Run("GetDailyLotteryData")["rewardIsReady"]);

    now = 20001 * PERIOD;
    draws = {0, 0, 7};  // 1, 2, 10
    // This read makes the drawing and uses up the three scripted indexes.
    const json ready = Run("GetDailyLotteryData");
    EXPECT_TRUE(ready["rewardIsReady"]);
    EXPECT_EQ(ready["nextRaffleId"], 20001);  // the player's raffle stays until it is claimed
    ASSERT_EQ(Register({1, 2, 4})["code"], DAILY_CLAIM_FIRST);

    // A second drawing would take 6, 7 and 8 with these indexes, and the check of the raffle's
    // numbers below would fail.
    draws = {5, 5, 5};  // the raffle is drawn already: these are not used
    const json claim = Run("ClaimDailyLotteryReward");
    ASSERT_EQ(claim["code"], LOTTERY_OK) << claim.dump();
    EXPECT_EQ(claim["raffle"], (json{{"id", 20001}, {"numbers", {1, 2, 10}}, {"timestamp", 20001 * PERIOD}}));
    ASSERT_EQ(claim["ticketResults"].size(), 2u);
    // The ticket 1, 2, 3 shares 1 and 2 with the drawing and earns 50; the ticket 4, 9, 10 shares
    // only 10 and earns 5, which makes 55 in all.
    EXPECT_EQ(claim["ticketResults"][0]["numbersGuessed"], 2);
    EXPECT_EQ(claim["ticketResults"][0]["reward"], 50);
    EXPECT_EQ(claim["ticketResults"][1]["numbersGuessed"], 1);
    EXPECT_EQ(claim["ticketResults"][1]["reward"], 5);
    EXPECT_EQ(claim["totalReward"], 55);
    EXPECT_EQ(Credits(), 55);
    EXPECT_EQ(claim["wallet"]["rubyCredits"], 55);
    EXPECT_EQ(claim["data"]["tickets"], json::array());
    EXPECT_EQ(claim["data"]["nextRaffleId"], 20002);
    ASSERT_EQ(claim["data"]["raffleHistory"].size(), 1u);
    EXPECT_EQ(claim["data"]["raffleHistory"][0]["id"], 20001);

    // The first claim emptied the tickets, so the repeat is refused and the balance stays at 55.
    EXPECT_EQ(Run("ClaimDailyLotteryReward")["code"], DAILY_NOTHING_TO_CLAIM);
    EXPECT_EQ(Credits(), 55);

    // The other player's ticket is judged against the same numbers.
    const json theirs = Run("ClaimDailyLotteryReward", nullptr, other);
    EXPECT_EQ(theirs["raffle"]["numbers"], (json{1, 2, 10}));
    // None of 5, 6 and 7 was drawn. A claim without a win still succeeds and pays 0.
    EXPECT_EQ(theirs["totalReward"], 0);
    EXPECT_EQ(Credits(other), 0);

    // New tickets go to the next raffle.
    EXPECT_EQ(Register({1, 2, 3})["data"]["nextRaffleId"], 20002);
}

TEST_F(DailyLotteryFunctionsTest, TheHistoryKeepsTheLastRaffles) {
    for (int raffle = 0; raffle < 3; ++raffle) {
        ASSERT_EQ(Register({1, 2, 3})["code"], LOTTERY_OK);
        // One full period later the clock stands an hour past the raffle's time, so the claim is
        // allowed and the next round's tickets go to the following id.
        now += PERIOD;
        ASSERT_EQ(Run("ClaimDailyLotteryReward")["code"], LOTTERY_OK);
    }
    const json history = Run("GetDailyLotteryData")["raffleHistory"];
    ASSERT_EQ(history.size(), 2u);
    // The rounds claim raffles 20001, 20002 and 20003; with room for two, the first is gone and
    // the older of the rest comes first.
    EXPECT_EQ(history[0]["id"], 20002);
    EXPECT_EQ(history[1]["id"], 20003);
}

TEST_F(DailyLotteryFunctionsTest, UnreadableTicketsAreRefusedAndChangeNothing) {
    // Each case breaks the ticket rules in its own way: no object, no numbers, too few or too
    // many, outside 1 to 10, a repeat, or an entry that is not a whole number.
    const json cases[] = {nullptr,
                          "1,2,3",
                          json{{"id", 0}},
                          json{{"numbers", {1, 2}}},
                          json{{"numbers", {1, 2, 3, 4}}},
                          json{{"numbers", {0, 2, 3}}},
                          json{{"numbers", {1, 2, 11}}},
                          json{{"numbers", {1, 1, 3}}},
                          json{{"numbers", {1, 2, "3"}}},
                          json{{"numbers", {1, 2, 3.5}}},
                          json{{"numbers", {1, 2, -3}}}};
    for (const json& parameter : cases) {
        SCOPED_TRACE(parameter.dump());
        const json reply = Run("RegisterDailyLottery", parameter);
        EXPECT_EQ(reply["code"], LOTTERY_BAD_REQUEST);
        EXPECT_FALSE(reply.value("error", std::string()).empty());
    }
    // One look after all the cases is enough, since any ticket kept by mistake would still be
    // listed.
    EXPECT_EQ(Run("GetDailyLotteryData")["tickets"], json::array());
}

TEST_F(DailyLotteryFunctionsTest, AConfigurationThatCannotBePlayedIsRefused) {
    // In turn: nothing to pick, more picks than numbers, a period of zero, and a total above the
    // limit of 1000.
    const char* configs[] = {R"({"dailyLottery": {"numbersToPickAmount": 0}})",
                             R"({"dailyLottery": {"numbersToPickAmount": 6, "totalNumbersAmount": 5}})",
                             R"({"dailyLottery": {"cooldownHours": 0}})",
                             R"({"dailyLottery": {"totalNumbersAmount": 2000000000}})"};
    for (const char* config : configs) {
        SCOPED_TRACE(config);
        // The handlers stay registered while the configuration changes under them, which works
        // because the rules are read anew on each call.
        titleData.Set("LotteryConfig", config);
        EXPECT_EQ(Run("GetDailyLotteryData")["code"], LOTTERY_BAD_CONFIG);
        EXPECT_EQ(Register({1, 2, 3})["code"], LOTTERY_BAD_CONFIG);
    }
}

// The shipped sample: four numbers of 55, five tickets a raffle.
TEST(DailyLotteryFunctionsSampleTest, TheShippedDailyLotteryTakesFiveTickets) {
    TitleData titleData;
    std::string error;
    ASSERT_TRUE(titleData.Load(DefaultTitleDataDir(), &error)) << error;
    CloudScriptRegistry registry;
    // No environment is passed, so the default clock and drawing are in use; the test therefore
    // checks no raffle id or drawn number.
    RegisterDailyLotteryFunctions(registry, titleData);
    Store store("");
    const std::string player = store.CreatePlayer("CustomId", "US").id;
    auto run = [&](const char* function, const json& parameter) {
        return (*registry.Find(function))(player, parameter, store);
    };
    // The first number runs from 1 to 5, which keeps the tickets different, and 55 is the highest
    // number allowed.
    for (int ticket = 0; ticket < 5; ++ticket)
        ASSERT_EQ(run("RegisterDailyLottery", json{{"numbers", {1 + ticket, 10, 20, 55}}})["code"],
                  LOTTERY_OK);
    // A valid sixth ticket, so the refusal can only come from the limit of five.
    EXPECT_EQ(run("RegisterDailyLottery", json{{"numbers", {1, 2, 3, 4}}})["code"], DAILY_TICKETS_FULL);
}

}  // namespace
}  // namespace LocalBackendTest
