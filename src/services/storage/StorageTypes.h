#pragma once
// Registers the local record store with the type registry (modules are made by type name).

#include "platform/reflect/Registry.h"

namespace Brevanto::LocalCacheManager {

void RegisterStorageTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::LocalCacheManager
