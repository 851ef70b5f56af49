#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"

namespace Engine::Render {

MeshRenderer::~MeshRenderer() = default;

MeshFilter* MeshRenderer::Filter() const {
    return GetComponent<MeshFilter>();
}

}  // namespace Engine::Render
