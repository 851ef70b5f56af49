#pragma once
// What every lottery handler holds: the cloud-script and wallet modules and the configuration
// the service loaded. The modules belong to the application and outlive the handlers' calls.

#include <memory>

#include "core/interfaces/ICloudScriptManager.h"
#include "core/interfaces/IWalletManager.h"
#include "rewards/lottery/LotteryConfigs.h"

namespace QuarvexSDK::Lottery {

class LotteryHandler {
public:
    LotteryHandler(Brevanto::Core::ICloudScriptManager* scripts, Brevanto::Core::IWalletManager* wallet,
                   std::shared_ptr<const Configs::LotteryConfig> config)
        : scripts_(scripts), wallet_(wallet), config_(std::move(config)) {}
    virtual ~LotteryHandler() = default;
    LotteryHandler(const LotteryHandler&) = delete;
    LotteryHandler& operator=(const LotteryHandler&) = delete;

protected:
    Brevanto::Core::ICloudScriptManager* scripts_;
    Brevanto::Core::IWalletManager* wallet_;
    std::shared_ptr<const Configs::LotteryConfig> config_;
};

}  // namespace QuarvexSDK::Lottery
