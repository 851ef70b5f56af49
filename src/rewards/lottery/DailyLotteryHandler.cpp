/*
 * Sends the daily lottery's three back-end calls and answers questions about the raffle from the
 * last accepted reply. Each successful call stores its data through Receive, which also notes the
 * local real time, and Now, the raffle checks and State all build on that pair. A failed or
 * refused call rejects its promise and leaves the stored data as it was. The calls use
 * shared_from_this, so the handler must be owned by a shared_ptr before one is sent.
 */
#include "rewards/lottery/DailyLotteryHandler.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "core/InvalidOperationException.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace QuarvexSDK::Lottery {

using Brevanto::Core::CloudScriptArgs;
using Brevanto::Core::CloudScriptResponseCode;
using Brevanto::Core::InvalidOperationException;
using Brevanto::Core::TimeSpan;
using Brevanto::Promises::IPromisePtr;
using Brevanto::Promises::Promise;
using Models::DailyLotteryState;

namespace {

// Wraps the exception without throwing it, since Reject takes an exception_ptr. Used when the call
// itself failed, while RefusalError covers a call that arrived but was turned down.
std::exception_ptr TransportError(CloudScriptResponseCode code) {
    return std::make_exception_ptr(
        InvalidOperationException(Brevanto::Core::CloudScriptResponseCodeName(code)));
}

// runtime_error keeps its own copy of the text, so the exception stays valid after the reply is
// gone.
std::exception_ptr RefusalError(const Models::Response& reply) {
    return std::make_exception_ptr(std::runtime_error(reply.error));
}

}  // namespace

DailyLotteryHandler::DailyLotteryHandler(Brevanto::Core::ICloudScriptManager* scripts,
                                         Brevanto::Core::IWalletManager* wallet,
                                         std::shared_ptr<const Configs::LotteryConfig> config, Clock clock)
    : LotteryHandler(scripts, wallet, std::move(config)), clock_(std::move(clock)) {
    // Each member is filled on its own, so a caller may replace one clock and keep the default for
    // the other. Calling an empty std::function would throw bad_function_call.
    if (!clock_.realtime) clock_.realtime = [] { return Engine::Time::RealtimeSinceStartupAsDouble(); };
    if (!clock_.fallbackNow) {
        clock_.fallbackNow = [] {
            return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                                 std::chrono::system_clock::now().time_since_epoch())
                                                 .count());
        };
    }
}

// The receipt time and the data must change together: Now adds the time elapsed since the first to
// the stamp in the second, so a new stamp with an old receipt time would count that time twice.
void DailyLotteryHandler::Receive(const Models::DailyLotteryData& data) {
    secondsSinceLastServerTimeReceived_ = clock_.realtime();
    data_ = data;
}

std::int64_t DailyLotteryHandler::Now() const {
    if (!data_) return clock_.fallbackNow();
    // Double precision: a single-precision difference loses whole seconds after a few hours.
    const double elapsed = clock_.realtime() - secondsSinceLastServerTimeReceived_;
    // Only whole elapsed seconds count. With now = 1000, received at 50.0 and a clock reading
    // 53.9, elapsed is 3.9 and the answer is 1003.
    return data_->now + static_cast<std::int64_t>(std::trunc(elapsed));
}

bool DailyLotteryHandler::IsCurrentRaffleEnded() const {
    // The raffle counts as ended in the very second it is due: with nextRaffleTimestamp = 1000 and
    // Now() = 1000 this is true, and GetTimeTillNextRaffle is zero.
    return data_.has_value() && data_->nextRaffleTimestamp <= Now();
}

TimeSpan DailyLotteryHandler::GetTimeTillNextRaffle() const {
    if (!data_) return TimeSpan::zero();
    return std::chrono::duration_cast<TimeSpan>(std::chrono::seconds(data_->nextRaffleTimestamp - Now()));
}

// The order of the checks matters. With a maximum of 3 and 3 tickets in, the state is
// WaitingForRaffleResults until the raffle time has passed and rewardIsReady is set. From then on
// the claim check wins, although the ticket count is still at the maximum.
DailyLotteryState DailyLotteryHandler::State() const {
    if (!data_ || data_->tickets.empty()) return DailyLotteryState::AcceptingTickets;
    if (IsCurrentRaffleEnded() && data_->rewardIsReady) return DailyLotteryState::ReadyToClaimReward;
    if (static_cast<int>(data_->tickets.size()) >= GetConfig().maximumTicketsPerRaffle)
        return DailyLotteryState::WaitingForRaffleResults;
    return DailyLotteryState::AcceptingTickets;
}

int DailyLotteryHandler::GetAvaialbleTicketAmountLeft() const {
    // Without data no ticket counts as registered, so the full maximum is answered; with a maximum
    // of 5 and 2 tickets in, the answer is 3.
    const int registered = data_ ? static_cast<int>(data_->tickets.size()) : 0;
    return GetConfig().maximumTicketsPerRaffle - registered;
}

std::vector<Models::Ticket> DailyLotteryHandler::GetCurrentTickets() const {
    if (!data_) {
        Engine::Log::Error(NO_DATA_MESSAGE);
        return {};
    }
    return data_->tickets;
}

// Unlike GetCurrentTickets, missing data is answered with an empty list and no log entry.
std::vector<Models::DailyRaffleHistory> DailyLotteryHandler::GetHistory() const {
    return data_ ? data_->raffleHistory : std::vector<Models::DailyRaffleHistory>{};
}

std::optional<Models::DailyRaffleHistory> DailyLotteryHandler::GetLastRaffle() const {
    // back() on an empty vector is undefined, so an empty history has to leave here.
    if (!data_ || data_->raffleHistory.empty()) return std::nullopt;
    return data_->raffleHistory.back();
}

IPromisePtr<> DailyLotteryHandler::FetchLotteryData() {
    // Zero lets the call through, which covers both the first fetch, when no data exists, and a
    // raffle due this second. A positive time resolves at once without asking the back-end.
    if (GetTimeTillNextRaffle() > TimeSpan::zero()) return Promise<>::Resolved();
    auto result = Promise<>::Create();
    if (scripts_ == nullptr) {
        result->Reject(TransportError(CloudScriptResponseCode::NoInternet));
        return result;
    }
    // The callback holds this shared pointer, so the handler stays alive until the reply has been
    // dealt with.
    auto self = shared_from_this();
    scripts_->ExecuteCloudScript<Models::DailyLotteryData>(GET_FUNCTION, {}, true, false)
        ->Done([self, result](const std::pair<Models::DailyLotteryData, CloudScriptResponseCode>& reply) {
            if (reply.second != CloudScriptResponseCode::OK) {
                result->Reject(TransportError(reply.second));
                return;
            }
            // Stored before resolving, so whoever waits on the promise reads the new data. A fetch
            // does not raise onDataUpdated_.
            self->Receive(reply.first);
            result->Resolve();
        });
    return result;
}

IPromisePtr<> DailyLotteryHandler::RegisterTicket(const std::vector<int>& numbers) {
    auto result = Promise<>::Create();
    if (scripts_ == nullptr) {
        result->Reject(TransportError(CloudScriptResponseCode::NoInternet));
        return result;
    }
    Models::Ticket ticket;
    ticket.numbers = numbers;
    auto self = shared_from_this();
    scripts_
        ->ExecuteCloudScript<RegisterTicketResponse>(REGISTER_FUNCTION, CloudScriptArgs::Record(ticket), true,
                                                     false)
        ->Done([self, result](const std::pair<RegisterTicketResponse, CloudScriptResponseCode>& reply) {
            if (reply.second != CloudScriptResponseCode::OK) {
                result->Reject(TransportError(reply.second));
                return;
            }
            // An OK code only means the call went through; the back-end may still have refused the
            // ticket, and then the data in hand is kept.
            if (!reply.first.Succeeded()) {
                result->Reject(RefusalError(reply.first));
                return;
            }
            // Stored before the event is raised, so listeners that query the handler see the new
            // ticket list.
            self->Receive(reply.first.data);
            try {
                self->onDataUpdated_.Raise();
            } catch (...) {
                // A failing listener must not keep the caller waiting.
                Engine::Log::Exception(std::current_exception());
            }
            result->Resolve();
        });
    return result;
}

IPromisePtr<Models::DailyRaffleResult> DailyLotteryHandler::ClaimReward() {
    auto result = Promise<Models::DailyRaffleResult>::Create();
    if (scripts_ == nullptr) {
        result->Reject(TransportError(CloudScriptResponseCode::NoInternet));
        return result;
    }
    auto self = shared_from_this();
    scripts_->ExecuteCloudScript<Models::DailyLotteryRewardResponse>(CLAIM_FUNCTION, {}, true, false)
        ->Done([self,
                result](const std::pair<Models::DailyLotteryRewardResponse, CloudScriptResponseCode>& reply) {
            if (reply.second != CloudScriptResponseCode::OK) {
                result->Reject(TransportError(reply.second));
                return;
            }
            const Models::DailyLotteryRewardResponse& answer = reply.first;
            if (!answer.Succeeded()) {
                result->Reject(RefusalError(answer));
                return;
            }
            // The wallet manager is optional. The balance is refreshed before the listeners run
            // and before the caller gets the outcome.
            if (self->wallet_ != nullptr) self->wallet_->ForceRefresh(answer.wallet.rubyCredits);
            Models::DailyRaffleResult outcome;
            outcome.ActualNumbers = answer.raffle.numbers;
            outcome.PlayerTickets = answer.ticketResults;
            outcome.TotalReward = answer.totalReward;
            outcome.UnixTimestamp = answer.raffle.timestamp;
            self->Receive(answer.data);
            try {
                self->onDataUpdated_.Raise();
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
            // Resolved last, after the data and the listeners; outcome is not used again, so it
            // can be moved.
            result->Resolve(std::move(outcome));
        });
    return result;
}

}  // namespace QuarvexSDK::Lottery
