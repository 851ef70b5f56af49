#pragma once
// The daily number lottery: the player registers tickets for the next raffle, the back-end draws
// the numbers at the raffle's time, and the player then claims what the tickets won. The handler
// keeps the back-end's last data and an estimate of the server's clock (the reply's `now` plus
// the real time since it arrived), which the instant lotteries' cooldowns also read. Reading the
// state never changes the data; every query is safe before the first fetch. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/interfaces/TimeTypes.h"
#include "platform/engine/Event.h"
#include "promise/Promise.h"
#include "rewards/lottery/LotteryHandler.h"
#include "rewards/lottery/LotteryModels.h"

namespace QuarvexSDK::Lottery {

class DailyLotteryHandler : public LotteryHandler, public std::enable_shared_from_this<DailyLotteryHandler> {
public:
    static constexpr const char* GET_FUNCTION = "GetDailyLotteryData";
    static constexpr const char* REGISTER_FUNCTION = "RegisterDailyLottery";
    static constexpr const char* CLAIM_FUNCTION = "ClaimDailyLotteryReward";
    static constexpr const char* NO_DATA_MESSAGE = "Do FetchLotterySummary first, no data available";

    // Reply of "RegisterDailyLottery".
    struct RegisterTicketResponse : Models::Response {
        Models::DailyLotteryData data;

        void VisitFields(Engine::Reflect::FieldVisitor& v) {
            Response::VisitFields(v);
            v.Field("data", data);
        }
    };

    // Where the handler reads time: real seconds since start-up, and the device's Unix seconds
    // used before the back-end has told its own. Empty members take the engine's and the
    // system's clocks.
    struct Clock {
        std::function<double()> realtime;
        std::function<std::int64_t()> fallbackNow;
    };

    DailyLotteryHandler(Brevanto::Core::ICloudScriptManager* scripts, Brevanto::Core::IWalletManager* wallet,
                        std::shared_ptr<const Configs::LotteryConfig> config, Clock clock = {});

    // Fetches unless the data in hand still has its raffle ahead. Rejects with the transport
    // code's name when the call fails.
    Brevanto::Promises::IPromisePtr<> FetchLotteryData();
    // Registers one ticket; the back-end checks the numbers and the per-raffle maximum. Rejects
    // with the code's name, or with the back-end's error when it refused.
    Brevanto::Promises::IPromisePtr<> RegisterTicket(const std::vector<int>& numbers);
    // Claims the reward of the drawn raffle; rejects as RegisterTicket does.
    Brevanto::Promises::IPromisePtr<Models::DailyRaffleResult> ClaimReward();

    Models::DailyLotteryState State() const;
    // Estimated server Unix seconds; the device's clock before the first fetch.
    std::int64_t Now() const;
    bool IsCurrentRaffleEnded() const;
    // Zero without data; negative once the raffle time has passed.
    Brevanto::Core::TimeSpan GetTimeTillNextRaffle() const;

    // maximumTicketsPerRaffle minus the tickets registered (not clamped).
    int GetAvaialbleTicketAmountLeft() const;
    // Without data: logs NO_DATA_MESSAGE and answers none.
    std::vector<Models::Ticket> GetCurrentTickets() const;
    std::vector<Models::DailyRaffleHistory> GetHistory() const;
    std::optional<Models::DailyRaffleHistory> GetLastRaffle() const;
    const Configs::DailyLotteryConfig& GetConfig() const { return config_->dailyLottery; }
    const std::optional<Models::DailyLotteryData>& Data() const { return data_; }

    // Raised after every successful registration and claim.
    Engine::Event<>& OnDataUdpated() { return onDataUpdated_; }

private:
    void Receive(const Models::DailyLotteryData& data);

    Clock clock_;
    double secondsSinceLastServerTimeReceived_ = 0.0;
    std::optional<Models::DailyLotteryData> data_;
    Engine::Event<> onDataUpdated_;
};

}  // namespace QuarvexSDK::Lottery
