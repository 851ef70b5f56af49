#pragma once
// Registers the interface components (and the engine's own types they build on) with the type
// registry, so prefab and scene files can name them ("Engine.UI.Button") and templates holding
// them can be cloned. Call once at start-up, before loading such files; a second call changes
// nothing.

#include "platform/reflect/Registry.h"

namespace Engine::UI {

void RegisterTypes(Reflect::Registry& registry = Reflect::Registry::Global());

}  // namespace Engine::UI
