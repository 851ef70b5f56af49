#include "platform/render/MeshRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace Engine::Render {

MeshRenderer::~MeshRenderer() = default;

// Asked for every mesh every frame: the first of the family, as GetComponent<MeshFilter>
// finds it, without a type test per component.
MeshFilter* MeshRenderer::Filter() const {
    const Engine::GameObject* object = GameObject();
    if (!object) return nullptr;
    for (Component* component : object->Components())
        if (component->Family() == FAMILY_MESH_FILTER) return static_cast<MeshFilter*>(component);
    return nullptr;
}

}  // namespace Engine::Render
