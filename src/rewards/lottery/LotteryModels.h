#pragma once
// The records the lottery service exchanges with the back-end. Keys are the field names, in this
// order; a field a reply lacks keeps its default.

#include <cstdint>
#include <string>

#include "core/interfaces/TimeTypes.h"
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
