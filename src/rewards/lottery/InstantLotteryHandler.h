#pragma once
// The instant lotteries (the fortune wheel is one): the player's states as the back-end last
// sent them, enrolments, and the look-ups the windows draw from. Main thread only. No promise
// it answers ever rejects; every failure is a LotteryResult type.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/interfaces/CloudScriptResponseCode.h"
#include "core/interfaces/TimeTypes.h"
#include "core/shared/Wallet.h"
#include "platform/engine/Event.h"
#include "promise/Promise.h"
#include "rewards/lottery/LotteryHandler.h"
#include "rewards/lottery/LotteryModels.h"

namespace QuarvexSDK::Lottery {

class InstantLotteryHandler : public LotteryHandler,
                              public std::enable_shared_from_this<InstantLotteryHandler> {
public:
    static constexpr const char* GET_FUNCTION = "GetInstantLotteries";
    static constexpr const char* ENROLL_FUNCTION = "EnrollInstantLottery";
    // A failed call is sent again this many times before Enroll gives up.
    static constexpr int MAX_RETRIES = 2;

    // Reply of "GetInstantLotteries".
    struct InstantLotteryData {
        std::vector<Models::InstantLotteryState> instantLotteries;

        void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("instantLotteries", instantLotteries); }
    };

    // Reply of "EnrollInstantLottery".
    struct EnrollInstantLotteryResponse : Models::Response {
        int reward = 0;
        Models::InstantLotteryState state;
        std::vector<Models::InstantLotteryState> affectedLotteries;
        Brevanto::SharedData::Wallet wallet;

        void VisitFields(Engine::Reflect::FieldVisitor& v) {
            Response::VisitFields(v);
            v.Field("reward", reward);
            v.Field("state", state);
            v.Field("affectedLotteries", affectedLotteries);
            v.Field("wallet", wallet);
        }
    };

    using LotteryList = std::vector<Models::InstantLotteryState>;

    InstantLotteryHandler(Brevanto::Core::ICloudScriptManager* scripts,
                          Brevanto::Core::IWalletManager* wallet,
                          std::shared_ptr<const Configs::LotteryConfig> config);

    // Re-reads the player's states; a failed call keeps the list. Resolves with the list.
    Brevanto::Promises::IPromisePtr<LotteryList> FetchLotteries();
    // The live list itself, in the back-end's order.
    const LotteryList& GetLotteries() const { return instantLotteriesBuffer_; }
    // Plays the lottery once.
    Brevanto::Promises::IPromisePtr<Models::LotteryResult> Enroll(const std::string& id);

    bool IsOnCooldown(const std::string& id) const;
    Brevanto::Core::TimeSpan GetLotteryCooldown(const std::string& id) const;
    // maximumAttempts - attemptsMade, not clamped; 0 without a state or a configuration.
    int GetLotteryAttemptsLeft(const std::string& id) const;
    const Configs::InstantLotteryConfig* GetConfig(const std::string& id) const;
    // True while the lottery's condition is not met; progress is (current, target), (1, 1)
    // when nothing locks it.
    bool IsLocked(const std::string& id, std::pair<int, int>& progress) const;

    // Raised for each state an enrolment replaced; shared by every handler.
    static Engine::Event<const Models::InstantLotteryState&>& OnInstantLotteryChanged();

private:
    const Models::InstantLotteryState* FindState(const std::string& id) const;
    void SendEnroll(const std::string& id,
                    Brevanto::Promises::Ref<Brevanto::Promises::Promise<Models::LotteryResult>> result);
    void ApplyEnroll(const std::string& id, const EnrollInstantLotteryResponse& reply,
                     Models::LotteryResult& result);
    void UpdateLottery(const Models::InstantLotteryState& state);

    LotteryList instantLotteriesBuffer_;
    int attempts_ = 0;
};

}  // namespace QuarvexSDK::Lottery
