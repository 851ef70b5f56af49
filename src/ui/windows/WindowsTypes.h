#pragma once
// Registers the window system with the type registry (the manager is made by type name; window
// templates name their components by type).

#include "platform/reflect/Registry.h"

namespace Brevanto::Windows {

void RegisterWindowsTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::Windows
