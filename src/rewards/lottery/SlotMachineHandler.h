#pragma once
// The slot machine: the player bets Glimmets, the back-end rolls the multiplier, pays the reward
// and answers the new balance. A bet the balance cannot cover is refused before anything is sent.
// Main thread only; Spin never rejects.

#include <memory>

#include "core/shared/Wallet.h"
#include "promise/Promise.h"
#include "rewards/lottery/LotteryHandler.h"
#include "rewards/lottery/LotteryModels.h"

namespace QuarvexSDK::Lottery {

class SlotMachineHandler : public LotteryHandler {
public:
    static constexpr const char* ROLL_FUNCTION = "RollSlotMachine";

    struct SlotMachineResult {
        bool success = false;
        float multiplier = 0.0f;
        int reward = 0;

        bool operator==(const SlotMachineResult&) const = default;
    };

    // Reply of "RollSlotMachine".
    struct SlotMachineResponse : Models::Response {
        int reward = 0;
        float multiplier = 0.0f;
        Brevanto::SharedData::Wallet wallet;

        void VisitFields(Engine::Reflect::FieldVisitor& v) {
            Response::VisitFields(v);
            v.Field("reward", reward);
            v.Field("multiplier", multiplier);
            v.Field("wallet", wallet);
        }
    };

    // The call's parameter object.
    struct RollRequest {
        int bet = 0;

        void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("bet", bet); }
    };

    using LotteryHandler::LotteryHandler;

    Brevanto::Promises::IPromisePtr<SlotMachineResult> Spin(int betAmount);
    const Configs::SlotMachineConfig& GetConfig() const { return config_->slotMachine; }
};

}  // namespace QuarvexSDK::Lottery
