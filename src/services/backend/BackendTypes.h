#pragma once
// Registers the back-end client modules, their configuration assets and records, in one order.
// The core's types (RegisterCoreTypes) come first.

#include "platform/reflect/Registry.h"

namespace Brevanto::Playfab {

void RegisterBackendTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::Playfab
