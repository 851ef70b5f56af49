#pragma once
// Registers the asset base types, so that configuration classes can name ScriptableAsset as
// their base and fields and tools can find the asset kinds by name.

#include "platform/reflect/Registry.h"

namespace Engine::Assets {

void RegisterAssetTypes(Reflect::Registry& registry = Reflect::Registry::Global());

}  // namespace Engine::Assets
