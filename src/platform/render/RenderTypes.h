#pragma once
// Registers the drawing components and the material asset, so scene and prefab files can name
// them ("Engine.Render.MeshRenderer", "Engine.Render.Material", ...). Registers the engine and
// asset base types first.

#include "platform/reflect/Registry.h"

namespace Engine::Render {

void RegisterRenderTypes(Reflect::Registry& registry = Reflect::Registry::Global());

}  // namespace Engine::Render
