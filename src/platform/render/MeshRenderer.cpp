#include "platform/render/MeshRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace Engine::Render {

// Its bases' destructors no longer count it as one (as a type test would not).
MeshRenderer::~MeshRenderer() {
    SetFamily(0);
}

// Asked for every mesh every frame: found by family, not by a type test per component.
MeshFilter* MeshRenderer::Filter() const {
    const Engine::GameObject* object = GameObject();
    return object ? static_cast<MeshFilter*>(object->FirstOfFamily(FAMILY_MESH_FILTER)) : nullptr;
}

}  // namespace Engine::Render
