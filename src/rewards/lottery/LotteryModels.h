#pragma once
// The records the lottery service exchanges with the back-end. Keys are the field names, in this
// order; a field a reply lacks keeps its default.

#include <cstdint>
#include <string>
#include <vector>

#include "core/interfaces/TimeTypes.h"
#include "core/shared/Wallet.h"
#include "platform/reflect/FieldVisitor.h"

namespace QuarvexSDK::Lottery::Models {

// The player's state of one instant lottery, as the back-end counts it.
struct InstantLotteryState {
    int attemptsMade = 0;              // enrolments in the current period
    std::int64_t unlockTimestamp = 0;  // Unix seconds of server time; on cooldown until then
    std::string id;
    int conditionCounter = 0;  // the back-end's count toward the lottery's condition

    // Time left until unlockTimestamp by the service's server time; zero once it has passed.
    // Throws the service's not-initialized error before its start-up succeeded.
    Brevanto::Core::TimeSpan GetCooldown() const;
    Brevanto::Core::TimeSpan GetCooldown(std::int64_t now) const;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("attemptsMade", attemptsMade);
        v.Field("unlockTimestamp", unlockTimestamp);
        v.Field("id", id);
        v.Field("conditionCounter", conditionCounter);
    }
};

// Base of every lottery reply: the back-end's own result (200 is success) and a text for the log.
struct Response {
    static constexpr int SUCCESS_CODE = 200;

    int code = 0;
    std::string error;

    bool Succeeded() const { return code == SUCCESS_CODE; }

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("code", code);
        v.Field("error", error);
    }
};

enum class LotteryResultType { Success = 0, ConnectionError = 1, UnknownError = 2, InvalidRequest = 3 };

struct LotteryResult {
    LotteryResultType type = LotteryResultType::ConnectionError;
    int rewardAmount = 0;

    bool operator==(const LotteryResult&) const = default;
};

const char* LotteryResultTypeName(LotteryResultType type);

}  // namespace QuarvexSDK::Lottery::Models

namespace QuarvexSDK::Lottery::Models {

// One ticket of the daily lottery: the numbers the player picked.
struct Ticket {
    int id = 0;
    std::vector<int> numbers;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("numbers", numbers);
    }
};

struct TicketResult {
    Ticket ticket;
    int numbersGuessed = 0;
    int reward = 0;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("ticket", ticket);
        v.Field("numbersGuessed", numbersGuessed);
        v.Field("reward", reward);
    }
};

// One drawing of the daily lottery.
struct DailyRaffle {
    int id = 0;
    std::vector<int> numbers;
    std::int64_t timestamp = 0;  // Unix seconds

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("numbers", numbers);
        v.Field("timestamp", timestamp);
    }
};

struct DailyRaffleHistory {
    int id = 0;
    std::vector<TicketResult> ticketResults;
    DailyRaffle raffle;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("ticketResults", ticketResults);
        v.Field("raffle", raffle);
    }
};

// The player's daily lottery as the back-end sees it; `now` is the server's clock when it was made.
struct DailyLotteryData {
    int nextRaffleId = 0;
    std::vector<Ticket> tickets;                    // for the next raffle
    std::vector<DailyRaffleHistory> raffleHistory;  // oldest first
    std::int64_t nextRaffleTimestamp = 0;
    bool rewardIsReady = false;
    std::int64_t now = 0;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("nextRaffleId", nextRaffleId);
        v.Field("tickets", tickets);
        v.Field("raffleHistory", raffleHistory);
        v.Field("nextRaffleTimestamp", nextRaffleTimestamp);
        v.Field("rewardIsReady", rewardIsReady);
        v.Field("now", now);
    }
};

// Reply of "ClaimDailyLotteryReward".
struct DailyLotteryRewardResponse : Response {
    DailyLotteryData data;
    int totalReward = 0;
    std::vector<TicketResult> ticketResults;
    DailyRaffle raffle;
    Brevanto::SharedData::Wallet wallet;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        Response::VisitFields(v);
        v.Field("data", data);
        v.Field("totalReward", totalReward);
        v.Field("ticketResults", ticketResults);
        v.Field("raffle", raffle);
        v.Field("wallet", wallet);
    }
};

struct DailyLotterySummary {
    DailyLotteryData data;

    void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("data", data); }
};

// What a claim brought: the drawn numbers, the player's tickets with their results, the total.
struct DailyRaffleResult {
    std::vector<int> ActualNumbers;
    std::vector<TicketResult> PlayerTickets;
    int TotalReward = 0;
    std::int64_t UnixTimestamp = 0;
};

enum class DailyLotteryState { AcceptingTickets = 0, WaitingForRaffleResults = 1, ReadyToClaimReward = 2 };

const char* DailyLotteryStateName(DailyLotteryState state);

}  // namespace QuarvexSDK::Lottery::Models
