/*
 * Checks the slot machine through the registry, against a real Store and title data written by the
 * tests. The fixture replaces the random source with a chosen pick and records the bound it was
 * asked for, so both the payout and the total weight can be checked exactly. A last test runs the
 * title data from the default directory with no source of its own, and so accepts a set of
 * outcomes.
 */
#include "backend/SlotMachineFunctions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "backend/CloudScriptRegistry.h"
#include "backend/Server.h"
#include "backend/Store.h"
#include "backend/TitleData.h"

namespace LocalBackendTest {
namespace {

using nlohmann::json;
using namespace LocalBackend;

// Weights 50/30/20 over multipliers 0, 1.5 and 3; the test picks the draw.
class SlotMachineFunctionsTest : public ::testing::Test {
protected:
    // An empty path gives the store a private in-memory database, so each test starts from
    // nothing.
    SlotMachineFunctionsTest() : store("") {
        // The last two entries must be skipped when the slots are read. If the one with multiplier
        // -1 were counted, the total weight would be 110 instead of 100.
        titleData.Set("LotteryConfig", R"({"slotMachine": {"slots": [
          {"chance": 50, "multiplier": 0}, {"chance": 30, "multiplier": 1.5}, {"chance": 20, "multiplier": 3},
          {"chance": 0, "multiplier": 100}, {"chance": 10, "multiplier": -1}]}})");
        LotteryEnvironment environment;
        // The lambda reads pick through this at the time of the draw, so a test can change it
        // between rolls without registering again.
        environment.uniform = [this](std::uint64_t bound) {
            lastBound = bound;
            return pick % bound;
        };
        RegisterSlotMachineFunctions(registry, titleData, environment);
        player = store.CreatePlayer("CustomId", "US").id;
        store.AddCredits(player, 100);
    }

    json Roll(const json& parameter) { return (*registry.Find("RollSlotMachine"))(player, parameter, store); }
    std::int64_t Credits() { return store.GetWallet(player).credits; }

    CloudScriptRegistry registry;
    // The registered function holds a pointer to this object, so it has to live as long as the
    // registry is used.
    TitleData titleData;
    Store store;
    std::string player;
    std::uint64_t pick = 0;
    std::uint64_t lastBound = 0;
};

// The bet is taken, the drawn slot's multiple (rounded down) paid back.
TEST_F(SlotMachineFunctionsTest, TheBetIsTakenAndTheDrawnMultiplePaid) {
    struct Case {
        std::uint64_t pick;
        std::int64_t bet;
        double multiplier;
        std::int64_t reward;
    };
    // The picks sit on the edges of the ranges: 0 and 49 for the first slot, 50 and 79 for the
    // second, 80 and 99 for the third. A bet of 7 at 1.5 is 10.5 and pays 10.
    const Case cases[] = {{0, 10, 0, 0},    {49, 10, 0, 0}, {50, 10, 1.5, 15},
                          {79, 7, 1.5, 10}, {80, 5, 3, 15}, {99, 1, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        pick = c.pick;
        // The balance carries over from case to case: 100, 90, 80, 85, 88, 98 and finally 100, so
        // each bet is covered.
        const std::int64_t before = Credits();
        const json reply = Roll(json{{"bet", c.bet}});
        ASSERT_EQ(reply["code"], LOTTERY_OK) << reply.dump();
        EXPECT_EQ(lastBound, 100u);  // the slots without weight or with a negative multiple are not drawn
        EXPECT_EQ(reply["multiplier"].get<double>(), c.multiplier);
        EXPECT_EQ(reply["reward"], c.reward);
        EXPECT_EQ(Credits(), before - c.bet + c.reward);
        EXPECT_EQ(reply["wallet"]["rubyCredits"], Credits());
    }
}

TEST_F(SlotMachineFunctionsTest, ABetOutsideTheBalanceOrNotAboveZeroIsRefused) {
    struct Case {
        json parameter;
        int code;
    };
    // The first bet is one above the balance of 100. 5000000000 is a whole number but does not fit
    // 32 bits, so it is refused as unreadable, not as too expensive.
    const Case cases[] = {{json{{"bet", 101}}, SLOT_NOT_ENOUGH_CREDITS},
                          {json{{"bet", 0}}, LOTTERY_BAD_REQUEST},
                          {json{{"bet", -5}}, LOTTERY_BAD_REQUEST},
                          {json{{"bet", 2.5}}, LOTTERY_BAD_REQUEST},
                          {json{{"bet", "10"}}, LOTTERY_BAD_REQUEST},
                          {json{{"bet", 5000000000LL}}, LOTTERY_BAD_REQUEST},
                          {json{{"stake", 10}}, LOTTERY_BAD_REQUEST},
                          {10, LOTTERY_BAD_REQUEST},
                          {nullptr, LOTTERY_BAD_REQUEST}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter.dump());
        const json reply = Roll(c.parameter);
        EXPECT_EQ(reply["code"], c.code);
        EXPECT_FALSE(reply.value("error", std::string()).empty());
    }
    EXPECT_EQ(Credits(), 100);
    // Pick 0 lands on the slot with multiplier 0, so nothing comes back and the balance ends at 0.
    pick = 0;
    EXPECT_EQ(Roll(json{{"bet", 100}})["code"], LOTTERY_OK);  // the whole balance may be bet
    EXPECT_EQ(Credits(), 0);
}

TEST_F(SlotMachineFunctionsTest, AMachineWithoutSlotsTakesNoBet) {
    // Replacing the entry after registration works because the slots are read at every roll.
    titleData.Set("LotteryConfig", R"({"slotMachine": {"slots": []}})");
    EXPECT_EQ(Roll(json{{"bet", 10}})["code"], LOTTERY_BAD_CONFIG);
    EXPECT_EQ(Credits(), 100);
}

TEST(SlotMachineFunctionsSampleTest, TheShippedSlotMachinePays) {
    TitleData titleData;
    std::string error;
    ASSERT_TRUE(titleData.Load(DefaultTitleDataDir(), &error)) << error;
    CloudScriptRegistry registry;
    RegisterSlotMachineFunctions(registry, titleData);
    Store store("");
    const std::string player = store.CreatePlayer("CustomId", "US").id;
    store.AddCredits(player, 10);
    const json reply = (*registry.Find("RollSlotMachine"))(player, json{{"bet", 10}}, store);
    ASSERT_EQ(reply["code"], LOTTERY_OK) << reply.dump();
    const std::int64_t reward = reply["reward"];
    // With a bet of 10 these rewards stand for multipliers 0, 1, 2, 3 and 10; changing the
    // multipliers in the default title data means changing this list.
    EXPECT_TRUE(reward == 0 || reward == 10 || reward == 20 || reward == 30 || reward == 100) << reward;
    // The bet was the whole balance, so what is left is exactly the reward.
    EXPECT_EQ(store.GetWallet(player).credits, reward);
}

}  // namespace
}  // namespace LocalBackendTest
