#include "services/network/NetworkTypes.h"

#include "core/ModuleTraits.h"
#include "services/network/NetworkManager.h"

namespace Brevanto::Network {

void RegisterNetworkTypes(Engine::Reflect::Registry& registry) {
    using Core::ModuleTraits;
    registry.Register<NetworkManager>("Brevanto.Network.NetworkManager")
        .Base<Core::BehaviourModule>()
        .Implements<Core::INetworkManager>()
        .Trait(ModuleTraits::DEFAULT_MODULE)
        .Trait(ModuleTraits::DISALLOW_CUSTOM_MODULE_BEHAVIOURS);
}

}  // namespace Brevanto::Network
