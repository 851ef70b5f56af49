#pragma once
// Registers the clock module with the type registry (modules are made by type name).

#include "platform/reflect/Registry.h"

namespace Brevanto::ServerTime {

void RegisterServerTimeTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::ServerTime
