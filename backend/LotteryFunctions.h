#pragma once
// The cloud-script functions of the instant lotteries (the fortune wheel is one of them), driven
// by the title-data entry "LotteryConfig". The back-end alone draws the prize, counts the
// attempts, enforces cooldowns and locks and pays into the wallet.
//
//   "GetInstantLotteries"   -> {"instantLotteries": [state, ...]}, one state per configured
//                              lottery, in the configuration's order
//   "EnrollInstantLottery"  <- the lottery id as a JSON string;
//                           -> {"code", "error", "reward", "state", "affectedLotteries", "wallet"}
//
// A state is {"attemptsMade", "unlockTimestamp", "id", "conditionCounter"}. Each enrolment counts
// one attempt; the one that reaches "maximumAttempts" (when above 0) puts the lottery on
// cooldown for "cooldownMinutes", and once that has passed the count starts again from 0. A
// lottery whose "condition" counts (type not empty, targetAmount not 0) is locked until its
// counter reaches the target; the counter grows by one with every enrolment in the lottery
// whose id is the condition's type, and the lotteries so changed come back in
// "affectedLotteries". The prize is drawn from "possibleRewards" weighted by "chance"; a draw of
// 0 Glimmets gives a consolation prize between the min and max when "giveConsolatoryPrize" is
// set. Refusals answer "code" with "error" and change nothing:
//   400 unreadable parameter, 404 no such lottery, 423 on cooldown, 403 locked by its condition,
//   500 a configuration that cannot be drawn from.

#include <cstdint>
#include <functional>

namespace LocalBackend {

class CloudScriptRegistry;
class TitleData;

inline constexpr int LOTTERY_OK = 200;
inline constexpr int LOTTERY_BAD_REQUEST = 400;
inline constexpr int LOTTERY_LOCKED = 403;
inline constexpr int LOTTERY_UNKNOWN = 404;
inline constexpr int LOTTERY_ON_COOLDOWN = 423;
inline constexpr int LOTTERY_BAD_CONFIG = 500;

struct LotteryEnvironment {
    // Unix seconds; empty: the system clock.
    std::function<std::int64_t()> now;
    // A uniform integer in [0, bound) for bound > 0; empty: the cryptographic generator.
    std::function<std::uint64_t(std::uint64_t bound)> uniform;
};

void RegisterLotteryFunctions(CloudScriptRegistry& registry, const TitleData& titleData,
                              LotteryEnvironment environment = {});

}  // namespace LocalBackend
