#pragma once
// Registers the packaged-resources module with the type registry (modules are made by type name).

#include "platform/reflect/Registry.h"

namespace Brevanto::ResourcesManager {

void RegisterResourcesTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::ResourcesManager
