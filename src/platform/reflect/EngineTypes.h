#pragma once
// Registers the engine's own component types, so that other types can name them as bases and
// transforms can be cloned and loaded by type.

#include "platform/reflect/Registry.h"

namespace Engine::Reflect {

void RegisterEngineTypes(Registry& registry = Registry::Global());

}  // namespace Engine::Reflect
