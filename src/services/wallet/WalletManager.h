#pragma once
// The client's copy of the Glimmet wallet. The back-end keeps the balance; this module asks for
// it with "GetWallet" at start-up and on every resume, publishes it as Credits, keeps the last
// accepted wallet as the local record "Wallet", and takes balances that callers' own back-end
// replies already carry (ForceRefresh). Main thread only.

#include <string>

#include "core/Module.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "core/interfaces/IWalletManager.h"
#include "core/shared/Wallet.h"
#include "platform/engine/Connection.h"
#include "platform/reflect/TypeBuilder.h"
#include "promise/StatefulEvent.h"

namespace Brevanto::WalletManager {

class WalletManager : public Core::Module, public Core::IWalletManager {
public:
    static constexpr const char* GET_WALLET_FUNCTION = "GetWallet";

    WalletManager();
    ~WalletManager() override;

    Promises::IPromisePtr<> Refresh() override;
    void ForceRefresh(int amount) override;
    Core::IStatefulEvent<int>& Credits() override { return credits_; }
    std::string Country() const override { return wallet_.country; }

    static void DeclareType(Engine::Reflect::TypeBuilder<WalletManager>& type);

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    void Store();
    void OnResumed();

    Core::StatefulEvent<int> credits_{0};
    SharedData::Wallet wallet_;
    Core::ICloudScriptManager* cloudScriptManager_ = nullptr;
    Engine::Connection resumed_;
    // Lets answers that arrive after the module is gone see it.
    std::shared_ptr<WalletManager*> self_;
};

}  // namespace Brevanto::WalletManager
