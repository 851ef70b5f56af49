/*
 * Plays the lottery functions through the registry, as a caller would, and checks replies, stored
 * states and credits. The fixture replaces the clock with a member the tests move forward and the
 * generator with a queue of scripted numbers, recording the bounds asked for, so cooldown seconds
 * and prize weights can be checked exactly. A separate test at the end uses the sample title data
 * with the default clock and generator, and so accepts a set of possible rewards instead of one.
 */
#include "backend/LotteryFunctions.h"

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

// The functions on an in-memory store, a clock the test moves and a scripted prize draw.
class LotteryFunctionsTest : public ::testing::Test {
protected:
    LotteryFunctionsTest() : store("") {
        // The wheel's chances add up to 100, which makes picks easy to read. "super" opens after
        // two plays of the wheel and has no cooldown, and "empty" has no positive chance, so it
        // cannot be drawn from.
        titleData.Set("LotteryConfig", R"({"instantLotteries": [
          {"id": "wheel", "maximumAttempts": 2, "cooldownMinutes": 60,
           "possibleRewards": [{"amount": 0, "chance": 50}, {"amount": 10, "chance": 30}, {"amount": 40, "chance": 20}],
           "condition": {"type": "", "targetAmount": 0},
           "giveConsolatoryPrize": true, "minConsolatoryPrize": 2, "maxConsolatoryPrize": 4},
          {"id": "super", "maximumAttempts": 1, "cooldownMinutes": 0,
           "possibleRewards": [{"amount": 100, "chance": 1}],
           "condition": {"type": "wheel", "targetAmount": 2}},
          {"id": "empty", "maximumAttempts": 1, "possibleRewards": [{"amount": 5, "chance": 0}]}
        ]})");
        LotteryEnvironment environment;
        environment.now = [this] { return now; };
        // An exhausted queue yields 0, which on the wheel means the zero prize and then the lowest
        // consolation, 2. The remainder keeps a scripted number inside the range the caller asked
        // for.
        environment.uniform = [this](std::uint64_t bound) {
            bounds.push_back(bound);
            std::uint64_t value = draws.empty() ? 0 : draws.front();
            if (!draws.empty()) draws.pop_front();
            return value % bound;
        };
        RegisterLotteryFunctions(registry, titleData, environment);
        player = store.CreatePlayer("CustomId", "US").id;
    }

    // An unregistered name fails the test but still returns a null value, so the empty handler is
    // not called.
    json Run(const std::string& function, const json& parameter = nullptr) {
        auto handler = registry.Find(function);
        EXPECT_TRUE(handler.has_value()) << function;
        return handler ? (*handler)(player, parameter, store) : json();
    }
    // Asks the listing function, so an ended cooldown already shows as reset here. An unknown id
    // gives a null value.
    json StateOf(const std::string& id) {
        const json reply = Run("GetInstantLotteries");
        for (const json& state : reply["instantLotteries"])
            if (state["id"] == id) return state;
        return json();
    }
    std::int64_t Credits() { return store.GetWallet(player).credits; }

    CloudScriptRegistry registry;
    TitleData titleData;
    Store store;
    std::string player;
    std::int64_t now = 3'000'000'000;  // past 32 bits: timestamps are kept whole
    std::deque<std::uint64_t> draws;
    std::deque<std::uint64_t> bounds;
};

// Nothing has been stored for this player yet, so the zeros come from the defaults.
TEST_F(LotteryFunctionsTest, AFreshPlayerGetsOneStateForEachConfiguredLotteryInOrder) {
    const json reply = Run("GetInstantLotteries");
    ASSERT_EQ(reply["instantLotteries"].size(), 3u);
    EXPECT_EQ(reply["instantLotteries"][0],
              (json{{"attemptsMade", 0}, {"unlockTimestamp", 0}, {"id", "wheel"}, {"conditionCounter", 0}}));
    EXPECT_EQ(reply["instantLotteries"][1]["id"], "super");
    EXPECT_EQ(reply["instantLotteries"][2]["id"], "empty");
}

// The draw walks the prizes by weight; a zero prize turns into the consolation range.
TEST_F(LotteryFunctionsTest, ThePrizeIsDrawnByWeightAndPaidIntoTheWallet) {
    struct Case {
        std::uint64_t pick;
        std::uint64_t consolation;
        std::int64_t reward;
    };
    // Each pair of picks sits on the two ends of one prize's share: 0 to 49 is the zero prize, 50
    // to 79 pays 10 and 80 to 99 pays 40. For the zero prize the second number is added to the
    // minimum of 2, so 49 with 2 pays 4.
    const Case cases[] = {{0, 0, 2}, {49, 2, 4}, {50, 0, 10}, {79, 0, 10}, {80, 0, 40}, {99, 0, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        // The wheel starts its cooldown on each second play, so without this step the third case
        // would be refused.
        now += 3 * 3600;  // past any cooldown
        draws = {c.pick, c.consolation};
        bounds.clear();
        const std::int64_t before = Credits();
        const json reply = Run("EnrollInstantLottery", "wheel");
        ASSERT_EQ(reply["code"], LOTTERY_OK) << reply.dump();
        EXPECT_EQ(reply["reward"], c.reward);
        EXPECT_EQ(Credits(), before + c.reward);
        EXPECT_EQ(reply["wallet"]["rubyCredits"], Credits());
        // The first bound is the sum of the wheel's chances, 50 + 30 + 20.
        EXPECT_EQ(bounds.front(), 100u);
        // Rewards below 5 can only be consolations here; the other cases ask the generator once,
        // so their last bound is still 100.
        if (c.reward < 5) {
            EXPECT_EQ(bounds.back(), 3u);  // 2, 3 or 4
        }
    }
}

TEST_F(LotteryFunctionsTest, TheLastAttemptStartsTheCooldownAndItsEndANewPeriod) {
    EXPECT_EQ(Run("EnrollInstantLottery", "wheel")["state"]["attemptsMade"], 1);
    const json second = Run("EnrollInstantLottery", "wheel");
    EXPECT_EQ(second["state"]["attemptsMade"], 2);
    EXPECT_EQ(second["state"]["unlockTimestamp"], now + 3600);

    const std::int64_t credits = Credits();
    // One second short of the unlock, the last moment at which the cooldown must still refuse.
    now += 3599;
    const json refused = Run("EnrollInstantLottery", "wheel");
    EXPECT_EQ(refused["code"], LOTTERY_ON_COOLDOWN);
    EXPECT_FALSE(refused["error"].get<std::string>().empty());
    EXPECT_EQ(Credits(), credits);
    // The refused try is not counted as a third attempt.
    EXPECT_EQ(StateOf("wheel")["attemptsMade"], 2);

    now += 1;  // the exact second of the unlock
    EXPECT_EQ(StateOf("wheel"),
              (json{{"attemptsMade", 0}, {"unlockTimestamp", 0}, {"id", "wheel"}, {"conditionCounter", 0}}));
    const json again = Run("EnrollInstantLottery", "wheel");
    EXPECT_EQ(again["code"], LOTTERY_OK);
    EXPECT_EQ(again["state"]["attemptsMade"], 1);
}

TEST_F(LotteryFunctionsTest, ALockedLotteryOpensWhenItsConditionIsMet) {
    EXPECT_EQ(Run("EnrollInstantLottery", "super")["code"], LOTTERY_LOCKED);
    const json first = Run("EnrollInstantLottery", "wheel");
    ASSERT_EQ(first["affectedLotteries"].size(), 1u);
    EXPECT_EQ(first["affectedLotteries"][0]["id"], "super");
    EXPECT_EQ(first["affectedLotteries"][0]["conditionCounter"], 1);
    // One play of the wheel brings the counter to 1, still below the target of 2.
    EXPECT_EQ(Run("EnrollInstantLottery", "super")["code"], LOTTERY_LOCKED);

    // This play also puts the wheel on cooldown, which does not stop it from counting towards
    // "super".
    Run("EnrollInstantLottery", "wheel");
    EXPECT_EQ(StateOf("super")["conditionCounter"], 2);
    const std::int64_t before = Credits();
    const json opened = Run("EnrollInstantLottery", "super");
    EXPECT_EQ(opened["code"], LOTTERY_OK);
    EXPECT_EQ(opened["reward"], 100);
    EXPECT_EQ(Credits(), before + 100);
    // No cooldown configured: the used-up period starts again at once.
    EXPECT_EQ(opened["state"]["attemptsMade"], 0);
    EXPECT_EQ(opened["state"]["unlockTimestamp"], 0);
}

TEST_F(LotteryFunctionsTest, RefusalsChangeNothing) {
    struct Case {
        json parameter;
        int code;
    };
    // The first four are not usable ids. "nope" is not configured, and "empty" passes the checks
    // but fails in the draw, before its attempt is counted.
    const Case cases[] = {
        {nullptr, LOTTERY_BAD_REQUEST}, {json::object({{"id", "wheel"}}), LOTTERY_BAD_REQUEST},
        {"", LOTTERY_BAD_REQUEST},      {42, LOTTERY_BAD_REQUEST},
        {"nope", LOTTERY_UNKNOWN},      {"empty", LOTTERY_BAD_CONFIG}};
    const json before = Run("GetInstantLotteries");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter.dump());
        const json reply = Run("EnrollInstantLottery", c.parameter);
        EXPECT_EQ(reply["code"], c.code);
        EXPECT_FALSE(reply.value("error", std::string()).empty());
    }
    // Compares the whole listing, so a counted attempt or a raised counter in one of the lotteries
    // would show.
    EXPECT_EQ(Run("GetInstantLotteries"), before);
    EXPECT_EQ(Credits(), 0);
}

TEST_F(LotteryFunctionsTest, NoConfigurationMeansNoLotteries) {
    // Replaces the entry after registration, which works because the functions read the title data
    // anew at each call.
    titleData.Set("LotteryConfig", "not json");
    EXPECT_EQ(Run("GetInstantLotteries")["instantLotteries"], json::array());
    EXPECT_EQ(Run("EnrollInstantLottery", "wheel")["code"], LOTTERY_UNKNOWN);
}

}  // namespace
}  // namespace LocalBackendTest

namespace LocalBackendTest {
namespace {

// The shipped sample drives the functions as it stands: one fortune wheel whose every prize is
// one of its configured amounts or a consolation prize in its range.
TEST(LotteryFunctionsSampleTest, TheShippedFortuneWheelPlays) {
    TitleData titleData;
    std::string error;
    ASSERT_TRUE(titleData.Load(DefaultTitleDataDir(), &error)) << error;
    CloudScriptRegistry registry;
    // No environment is passed, so the system clock and the cryptographic generator are used and
    // the reward differs between runs.
    RegisterLotteryFunctions(registry, titleData);
    Store store("");
    const std::string player = store.CreatePlayer("CustomId", "US").id;

    const json list = (*registry.Find("GetInstantLotteries"))(player, nullptr, store);
    ASSERT_EQ(list["instantLotteries"].size(), 1u);
    EXPECT_EQ(list["instantLotteries"][0]["id"], "fortune_wheel");

    const json reply = (*registry.Find("EnrollInstantLottery"))(player, "fortune_wheel", store);
    ASSERT_EQ(reply["code"], LOTTERY_OK) << reply.dump();
    const std::int64_t reward = reply["reward"];
    // A plain 0 is not accepted: the wheel has to turn a zero draw into a consolation of 1 to 3.
    const bool configured = reward == 5 || reward == 10 || reward == 25 || reward == 50 || reward == 100;
    EXPECT_TRUE(configured || (reward >= 1 && reward <= 3)) << reward;
    // A new player starts with no credits, so the balance equals this one reward.
    EXPECT_EQ(store.GetWallet(player).credits, reward);
}

}  // namespace
}  // namespace LocalBackendTest
