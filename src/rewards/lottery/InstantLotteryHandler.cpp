/*
 * Keeps the list of instant lottery states and plays lotteries through the back-end.
 * FetchLotteries replaces the list as a whole, while a successful enrolment overwrites single
 * entries and raises the shared change event for them. The look-ups search that list and the
 * configuration by id, so before a first successful fetch they find no state. Sending a call uses
 * shared_from_this, so a shared_ptr must own the handler.
 */
#include "rewards/lottery/InstantLotteryHandler.h"

#include <utility>

#include "platform/log/Log.h"

namespace QuarvexSDK::Lottery {

using Brevanto::Core::CloudScriptArgs;
using Brevanto::Core::CloudScriptResponseCode;
using Brevanto::Core::TimeSpan;
using Brevanto::Promises::Promise;
using Models::InstantLotteryState;
using Models::LotteryResult;
using Models::LotteryResultType;

InstantLotteryHandler::InstantLotteryHandler(Brevanto::Core::ICloudScriptManager* scripts,
                                             Brevanto::Core::IWalletManager* wallet,
                                             std::shared_ptr<const Configs::LotteryConfig> config)
    : LotteryHandler(scripts, wallet, std::move(config)) {}

Engine::Event<const InstantLotteryState&>& InstantLotteryHandler::OnInstantLotteryChanged() {
    // Built on the first call and shared by all callers from then on, so a listener hears of
    // changes made through any handler.
    static Engine::Event<const InstantLotteryState&> event;
    return event;
}

Brevanto::Promises::IPromisePtr<InstantLotteryHandler::LotteryList> InstantLotteryHandler::FetchLotteries() {
    auto result = Promise<LotteryList>::Create();
    if (scripts_ == nullptr) {
        // Without a script manager the list in hand is the answer, just as after a failed call.
        result->Resolve(instantLotteriesBuffer_);
        return result;
    }
    auto self = shared_from_this();
    scripts_->ExecuteCloudScript<InstantLotteryData>(GET_FUNCTION, {}, true, false)
        ->Done([self, result](const std::pair<InstantLotteryData, CloudScriptResponseCode>& reply) {
            if (reply.second == CloudScriptResponseCode::OK)
                self->instantLotteriesBuffer_ = reply.first.instantLotteries;
            result->Resolve(self->instantLotteriesBuffer_);
        });
    return result;
}

// The promise is made here and not in SendEnroll, because SendEnroll can run again for the same
// request.
Brevanto::Promises::IPromisePtr<LotteryResult> InstantLotteryHandler::Enroll(const std::string& id) {
    auto result = Promise<LotteryResult>::Create();
    SendEnroll(id, result);
    return result;
}

void InstantLotteryHandler::SendEnroll(const std::string& id,
                                       Brevanto::Promises::Ref<Promise<LotteryResult>> result) {
    if (scripts_ == nullptr) {
        result->Resolve(LotteryResult{LotteryResultType::ConnectionError, 0});
        return;
    }
    auto self = shared_from_this();
    scripts_
        ->ExecuteCloudScript<EnrollInstantLotteryResponse>(ENROLL_FUNCTION, CloudScriptArgs::Text(id), true,
                                                           false)
        ->Done([self, result,
                id](const std::pair<EnrollInstantLotteryResponse, CloudScriptResponseCode>& reply) {
            switch (reply.second) {
                case CloudScriptResponseCode::NoInternet:
                // Neither a missing connection nor a missing login is sent again; the caller is
                // told at once.
                case CloudScriptResponseCode::NotLoggedIn:
                    self->attempts_ = 0;
                    result->Resolve(LotteryResult{LotteryResultType::ConnectionError, 0});
                    return;
                case CloudScriptResponseCode::OK: {
                    self->attempts_ = 0;
                    // Starts as a refusal; ApplyEnroll overwrites it only when the reply
                    // succeeded, so a refused enrolment resolves as InvalidRequest.
                    LotteryResult outcome{LotteryResultType::InvalidRequest, 0};
                    try {
                        self->ApplyEnroll(id, reply.first, outcome);
                    } catch (...) {
                        // A failing listener must not keep the caller waiting.
                        Engine::Log::Exception(std::current_exception());
                    }
                    result->Resolve(outcome);
                    return;
                }
                default:
                    if (self->attempts_ < MAX_RETRIES) {
                        ++self->attempts_;
                        // The same promise is handed on, so the caller waits on one promise
                        // whichever send settles it.
                        self->SendEnroll(id, result);
                    } else {
                        result->Resolve(LotteryResult{LotteryResultType::UnknownError, 0});
                    }
                    return;
            }
        });
}

void InstantLotteryHandler::ApplyEnroll(const std::string& id, const EnrollInstantLotteryResponse& reply,
                                        LotteryResult& result) {
    // Logged on its own, before and apart from the success check that decides the result.
    if (!reply.error.empty())
        Engine::Log::Error("Enroll Instant Lottery with id '" + id + "': " + reply.error);
    if (!reply.Succeeded()) return;
    // Set before the wallet and the listeners are touched: if one of them throws, SendEnroll logs
    // it and still resolves with Success and the reward.
    result = LotteryResult{LotteryResultType::Success, reply.reward};
    // A reward of 0 leaves the wallet as it is.
    if (reply.reward >= 1 && wallet_ != nullptr) wallet_->ForceRefresh(reply.wallet.rubyCredits);
    for (const InstantLotteryState& state : reply.affectedLotteries) UpdateLottery(state);
    // Applied last, so if the played lottery is also among affectedLotteries, this state is the
    // one that stays.
    UpdateLottery(reply.state);
}

// Replaces the first entry with the same id. An unknown id is neither added nor announced, so only
// a fetch brings new lotteries into the list.
void InstantLotteryHandler::UpdateLottery(const InstantLotteryState& state) {
    for (InstantLotteryState& entry : instantLotteriesBuffer_) {
        if (entry.id != state.id) continue;
        entry = state;
        // The entry is already replaced, so a listener that looks it up gets the new state. The
        // return right after it ends the loop, so the list is not walked further once listeners
        // have run.
        OnInstantLotteryChanged().Raise(state);
        return;
    }
}

// The pointer leads into instantLotteriesBuffer_ and may dangle once a fetch replaces the list, so
// use it at once and don't keep it.
const InstantLotteryState* InstantLotteryHandler::FindState(const std::string& id) const {
    for (const InstantLotteryState& entry : instantLotteriesBuffer_) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

// The pointer leads into the shared configuration, not the fetched list, so a fetch does not
// affect it.
const Configs::InstantLotteryConfig* InstantLotteryHandler::GetConfig(const std::string& id) const {
    for (const Configs::InstantLotteryConfig& config : config_->instantLotteries) {
        if (config.id == id) return &config;
    }
    return nullptr;
}

bool InstantLotteryHandler::IsOnCooldown(const std::string& id) const {
    return GetLotteryCooldown(id) > TimeSpan::zero();
}

TimeSpan InstantLotteryHandler::GetLotteryCooldown(const std::string& id) const {
    const InstantLotteryState* state = FindState(id);
    // An unknown id has no cooldown, so IsOnCooldown answers false for it.
    return state != nullptr ? state->GetCooldown() : TimeSpan::zero();
}

int InstantLotteryHandler::GetLotteryAttemptsLeft(const std::string& id) const {
    const InstantLotteryState* state = FindState(id);
    if (state == nullptr) return 0;
    const Configs::InstantLotteryConfig* config = GetConfig(id);
    // A state without a configuration is logged as an error, while an id without a state quietly
    // gives 0. With maximumAttempts = 3 and attemptsMade = 1 the answer is 2.
    if (config == nullptr) {
        Engine::Log::Error("InstantLotteryConfig with id '" + id + "' not found!");
        return 0;
    }
    return config->maximumAttempts - state->attemptsMade;
}

bool InstantLotteryHandler::IsLocked(const std::string& id, std::pair<int, int>& progress) const {
    // Set first, so progress holds a valid pair on the early return too.
    progress = {1, 1};
    const InstantLotteryState* state = FindState(id);
    const Configs::InstantLotteryConfig* config = state != nullptr ? GetConfig(id) : nullptr;
    // Without a configuration nothing is known to lock it; the back-end still refuses a locked one.
    if (config == nullptr || !config->condition.Counts()) return false;
    const int target = config->condition.targetAmount;
    // Progress stops at the target: with a target of 5, a counter of 7 gives (5, 5) and unlocked,
    // while a counter of 2 gives (2, 5) and locked.
    if (state->conditionCounter >= target) {
        progress = {target, target};
        return false;
    }
    progress = {state->conditionCounter, target};
    return true;
}

}  // namespace QuarvexSDK::Lottery
