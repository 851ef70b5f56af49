#include "services/routines/RoutineTypes.h"

#include "core/ModuleTraits.h"
#include "services/routines/RoutineManager.h"

namespace Brevanto::RoutineManager {

void RegisterRoutineTypes(Engine::Reflect::Registry& registry) {
    using Core::ModuleTraits;
    registry.Register<RoutineManager>("Brevanto.RoutineManager.RoutineManager")
        .Base<Core::BehaviourModule>()
        .Implements<Core::IRoutineManager>()
        .Trait(ModuleTraits::DEFAULT_MODULE)
        .Trait(ModuleTraits::DISALLOW_CUSTOM_MODULE_BEHAVIOURS);
}

}  // namespace Brevanto::RoutineManager
