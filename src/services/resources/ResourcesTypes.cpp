#include "services/resources/ResourcesTypes.h"

#include "core/ModuleTraits.h"
#include "services/resources/ResourcesManager.h"

namespace Brevanto::ResourcesManager {

void RegisterResourcesTypes(Engine::Reflect::Registry& registry) {
    registry.Register<ResourcesManager>("Brevanto.ResourcesManager.ResourcesManager")
        .Base<Core::Module>()
        .Implements<Core::IResourcesManager>()
        .Trait(Core::ModuleTraits::DEFAULT_MODULE);
}

}  // namespace Brevanto::ResourcesManager
