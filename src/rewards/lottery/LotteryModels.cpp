/*
 * Works out how long an instant lottery stays on cooldown and gives the result and state
 * enumerators their texts. The cooldown without an argument depends on the running lottery service
 * for its clock; the rest works without it.
 */
#include "rewards/lottery/LotteryModels.h"

#include <chrono>

#include "rewards/lottery/Lottery.h"

namespace QuarvexSDK::Lottery::Models {

Brevanto::Core::TimeSpan InstantLotteryState::GetCooldown() const {
    return GetCooldown(Lottery::ServerNow());
}

Brevanto::Core::TimeSpan InstantLotteryState::GetCooldown(std::int64_t now) const {
    // Negative once the unlock time has passed: 1000 - 1001 = -1 is answered as zero, while 1000 -
    // 999 = 1 gives one second.
    const std::int64_t left = unlockTimestamp - now;
    return left >= 0 ? std::chrono::duration_cast<Brevanto::Core::TimeSpan>(std::chrono::seconds(left))
                     : Brevanto::Core::TimeSpan::zero();
}

const char* LotteryResultTypeName(LotteryResultType type) {
    switch (type) {
        case LotteryResultType::Success:
            return "Success";
        case LotteryResultType::ConnectionError:
            return "ConnectionError";
        case LotteryResultType::UnknownError:
            return "UnknownError";
        case LotteryResultType::InvalidRequest:
            return "InvalidRequest";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

}  // namespace QuarvexSDK::Lottery::Models

namespace QuarvexSDK::Lottery::Models {

const char* DailyLotteryStateName(DailyLotteryState state) {
    switch (state) {
        case DailyLotteryState::AcceptingTickets:
            return "AcceptingTickets";
        case DailyLotteryState::WaitingForRaffleResults:
            return "WaitingForRaffleResults";
        case DailyLotteryState::ReadyToClaimReward:
            return "ReadyToClaimReward";
    }
    return "Unknown";
}

}  // namespace QuarvexSDK::Lottery::Models
