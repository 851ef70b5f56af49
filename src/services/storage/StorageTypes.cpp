#include "services/storage/StorageTypes.h"

#include "core/ModuleTraits.h"
#include "services/storage/JsonSerializator.h"

namespace Brevanto::LocalCacheManager {

void RegisterStorageTypes(Engine::Reflect::Registry& registry) {
    registry.Register<JsonSerializator>("Brevanto.LocalCacheManager.JsonSerializator")
        .Base<Core::Module>()
        .Implements<Core::ISerializator>()
        .Trait(Core::ModuleTraits::DEFAULT_MODULE);
}

}  // namespace Brevanto::LocalCacheManager
