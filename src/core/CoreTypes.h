#pragma once
// Registers the application core's types with the type registry, after the engine's and the
// asset layer's own: the module base classes, every module interface (with its group), the
// configuration assets, the boot and the resource links. Call once at start-up, before any
// manifest is read; calling again changes nothing.

#include "platform/reflect/Registry.h"

namespace Brevanto::Core {

void RegisterCoreTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::Core
