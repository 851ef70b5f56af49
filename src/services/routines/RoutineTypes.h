#pragma once
// Registers the routine runner with the type registry (modules are made by type name).

#include "platform/reflect/Registry.h"

namespace Brevanto::RoutineManager {

void RegisterRoutineTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::RoutineManager
