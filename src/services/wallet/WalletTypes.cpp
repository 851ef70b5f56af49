#include "services/wallet/WalletTypes.h"

#include "services/wallet/WalletManager.h"

namespace Brevanto::WalletManager {

void RegisterWalletTypes(Engine::Reflect::Registry& registry) {
    registry.Register<WalletManager>("Brevanto.WalletManager.WalletManager");
}

}  // namespace Brevanto::WalletManager
