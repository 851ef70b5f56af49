/*
 * Sends a bet to the back-end as one cloud-script call and turns the reply into a result, updating
 * the wallet before the caller hears of it.
 */
#include "rewards/lottery/SlotMachineHandler.h"

#include <utility>

namespace QuarvexSDK::Lottery {

using Brevanto::Core::CloudScriptArgs;
using Brevanto::Core::CloudScriptResponseCode;
using Brevanto::Promises::Promise;

Brevanto::Promises::IPromisePtr<SlotMachineHandler::SlotMachineResult> SlotMachineHandler::Spin(
    int betAmount) {
    // Missing modules give the same unsuccessful result as a bad bet.
    if (betAmount <= 0 || scripts_ == nullptr || wallet_ == nullptr || wallet_->Credits().Value() < betAmount)
        return Promise<SlotMachineResult>::Resolved(SlotMachineResult{});
    auto result = Promise<SlotMachineResult>::Create();
    Brevanto::Core::IWalletManager* wallet = wallet_;
    scripts_
        ->ExecuteCloudScript<SlotMachineResponse>(
            ROLL_FUNCTION, CloudScriptArgs::Record(RollRequest{betAmount}), true, false)
        ->Done([wallet, result](const std::pair<SlotMachineResponse, CloudScriptResponseCode>& reply) {
            if (reply.second != CloudScriptResponseCode::OK || !reply.first.Succeeded()) {
                result->Resolve(SlotMachineResult{});
                return;
            }
            // Balance first: a handler of the result that reads the wallet must already see the
            // new amount.
            wallet->ForceRefresh(reply.first.wallet.rubyCredits);
            result->Resolve(SlotMachineResult{true, reply.first.multiplier, reply.first.reward});
        });
    return result;
}

}  // namespace QuarvexSDK::Lottery
