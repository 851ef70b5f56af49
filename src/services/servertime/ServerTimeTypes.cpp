#include "services/servertime/ServerTimeTypes.h"

#include "core/ModuleTraits.h"
#include "services/servertime/ServerTimeManager.h"

namespace Brevanto::ServerTime {

void RegisterServerTimeTypes(Engine::Reflect::Registry& registry) {
    using Core::ModuleTraits;
    registry.Register<ServerTimeManager>("Brevanto.ServerTime.ServerTimeManager")
        .Base<Core::BehaviourModule>()
        .Implements<Core::IServerTime>()
        .Trait(ModuleTraits::DEFAULT_MODULE)
        .Trait(ModuleTraits::DISALLOW_CUSTOM_MODULE_BEHAVIOURS);
}

}  // namespace Brevanto::ServerTime
