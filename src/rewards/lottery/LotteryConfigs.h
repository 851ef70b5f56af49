/*
 * Each record pairs plain members that hold the defaults with a VisitFields that hands them to a
 * visitor by key, and nested records are reached through the fields of the record around them,
 * with LotteryConfig as the root. The service loads title data into one shared LotteryConfig, and
 * the lottery handlers are built on that same object once the load has settled, whether or not it
 * succeeded. The defaults therefore have to make sense on their own.
 */
#pragma once
// The lottery configuration: the title-data record "LotteryConfig" with its nested records. Keys
// are the field names, in this order; a key the entry lacks keeps its default.

#include <string>
#include <vector>

#include "platform/reflect/FieldVisitor.h"

namespace QuarvexSDK::Lottery::Configs {

struct RewardConfig {
    int amount = 0;  // Glimmets
    int chance = 0;  // the back-end's weight; read by no client operation

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("amount", amount);
        v.Field("chance", chance);
    }
};

// A default condition has an empty type and a target of 0, so it does not count and its lottery
// stays open. {"wheel", 4} counts; with either part missing it would not.
struct Condition {
    std::string type;
    int targetAmount = 0;

    // Only a condition with a type and a target locks its lottery.
    bool Counts() const { return targetAmount != 0 && !type.empty(); }

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("type", type);
        v.Field("targetAmount", targetAmount);
    }
};

struct InstantLotteryConfig {
    std::string id;
    // Attempts left are this minus the attempts the back-end counted, and the result is not
    // clamped: 3 allowed and 5 made gives -2.
    int maximumAttempts = 0;
    int cooldownMinutes = 0;  // enforced by the back-end
    std::vector<RewardConfig> possibleRewards;
    Condition condition;
    bool isSuper = false;
    bool giveConsolatoryPrize = false;
    int minConsolatoryPrize = 0;
    int maxConsolatoryPrize = 0;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("maximumAttempts", maximumAttempts);
        v.Field("cooldownMinutes", cooldownMinutes);
        v.Field("possibleRewards", possibleRewards);
        v.Field("condition", condition);
        v.Field("isSuper", isSuper);
        v.Field("giveConsolatoryPrize", giveConsolatoryPrize);
        v.Field("minConsolatoryPrize", minConsolatoryPrize);
        v.Field("maxConsolatoryPrize", maxConsolatoryPrize);
    }
};

struct RewardForNumberGuess {
    int numbersGuessed = 0;
    int reward = 0;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("numbersGuessed", numbersGuessed);
        v.Field("reward", reward);
    }
};

// These limits apply when the entry lacks them or the load fails. The reward table is the one
// member that starts empty.
struct DailyLotteryConfig {
    std::vector<RewardForNumberGuess> rewardsPerGuessedNumber;
    int maximumTicketsPerRaffle = 5;
    int numbersToPickAmount = 4;
    int totalNumbersAmount = 55;
    int historySize = 30;
    int cooldownHours = 24;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("rewardsPerGuessedNumber", rewardsPerGuessedNumber);
        v.Field("maximumTicketsPerRaffle", maximumTicketsPerRaffle);
        v.Field("numbersToPickAmount", numbersToPickAmount);
        v.Field("totalNumbersAmount", totalNumbersAmount);
        v.Field("historySize", historySize);
        v.Field("cooldownHours", cooldownHours);
    }
};

struct SlotMachineReward {
    int chance = 0;
    float multiplier = 0.0f;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("chance", chance);
        v.Field("multiplier", multiplier);
    }
};

// A record around a single list, so that the list sits under its own "slots" key inside
// "slotMachine" instead of being the value of "slotMachine" itself.
struct SlotMachineConfig {
    std::vector<SlotMachineReward> slots;

    void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("slots", slots); }
};

struct LotteryConfig {
    std::vector<InstantLotteryConfig> instantLotteries;
    DailyLotteryConfig dailyLottery;
    SlotMachineConfig slotMachine;
    // Carried for the back-end and the windows; no client operation reads them.
    bool showWithdrawButton = false;
    bool testMode = false;
    bool resetCounterOnDaySkip = false;
    int dayInSeconds = 5184000;

    // A new setting needs a line here as well as a member; without it the member silently keeps
    // its default whatever the title data says.
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("instantLotteries", instantLotteries);
        v.Field("dailyLottery", dailyLottery);
        v.Field("slotMachine", slotMachine);
        v.Field("showWithdrawButton", showWithdrawButton);
        v.Field("testMode", testMode);
        v.Field("resetCounterOnDaySkip", resetCounterOnDaySkip);
        v.Field("dayInSeconds", dayInSeconds);
    }
};

}  // namespace QuarvexSDK::Lottery::Configs
