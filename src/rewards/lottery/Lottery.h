#pragma once
// The lottery service: the static entry point to the back-end's games of chance. Init waits for
// the SDK's start-up (Quarvex::Init), loads "LotteryConfig" from title data over its defaults,
// fetches the player's instant lotteries and then the daily lottery; only then does it count as
// started. A failed daily fetch (it carries the server's clock) fails the start-up. It is not a
// module: it reaches the modules through the application once the SDK has started. Main
// thread only.
//
// The start-up promise always settles: it rejects when the SDK's own start-up fails, and the
// next Init then starts again with a new promise.

#include <cstdint>
#include <memory>

#include "core/InvalidOperationException.h"
#include "promise/IPromise.h"
#include "rewards/lottery/DailyLotteryHandler.h"
#include "rewards/lottery/InstantLotteryHandler.h"
#include "rewards/lottery/LotteryConfigs.h"
#include "rewards/lottery/SlotMachineHandler.h"

namespace QuarvexSDK::Lottery {

class Lottery {
public:
    Lottery() = delete;

    static constexpr const char* NOT_INITIALIZED_MESSAGE =
        "Lottery is not initialized. Call Lottery.Init().Done(() => {}) first!";

    // Starts the service once and answers its start-up promise: the same one while it is
    // starting or started, a new one after a failed start.
    static Brevanto::Promises::IPromisePtr<> Init();

    // The current handler; throws NotInitializedException() before a successful start-up.
    static InstantLotteryHandler& Instant();
    static DailyLotteryHandler& Daily();
    static SlotMachineHandler& SlotMachine();

    // The loaded configuration (its defaults until the start-up has loaded it).
    static const Configs::LotteryConfig& Config();
    static bool Initialized();

    // The error thrown by the handlers' accessors before the start-up succeeded.
    static const Brevanto::Core::InvalidOperationException& NotInitializedException();

    // Unix seconds of server time, the daily handler's estimate; throws NotInitializedException()
    // before the start-up succeeded.
    static std::int64_t ServerNow();

    // Back to the state of a fresh process (tests only).
    static void ResetForTests();
};

}  // namespace QuarvexSDK::Lottery
