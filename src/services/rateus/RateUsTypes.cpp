#include "services/rateus/RateUsTypes.h"

#include "core/ModuleConfig.h"
#include "core/ModuleConfigLink.h"
#include "core/ModuleTraits.h"
#include "services/rateus/RateUsConfig.h"
#include "services/rateus/RateUsManager.h"

namespace Brevanto::RateUsManager {

void RegisterRateUsTypes(Engine::Reflect::Registry& registry) {
    registry.Register<RateUsConfig>("Brevanto.RateUsManager.RateUsConfig").Base<Core::ModuleConfig>();
    registry.Register<RateUsManager::RateUsState>("Brevanto.RateUsManager.RateUsManager+RateUsState");
    registry.Register<RateUsManager>("Brevanto.RateUsManager.RateUsManager")
        .Base<Core::Module>()
        .Implements<Core::IRateUsManager>()
        .Constructor<Core::ModuleConfigLink>()
        .Trait<RateUsConfig>(Core::ModuleTraits::CONFIGURABLE);
}

}  // namespace Brevanto::RateUsManager
