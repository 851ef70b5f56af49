#pragma once
// Registers the game's saved-progress component, catalogues and small components, so scene
// and prefab files can name them. The engine's render and interface types come first.

#include "platform/reflect/Registry.h"

void RegisterGameTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());
