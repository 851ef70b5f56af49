#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object with its material, lit by the
// scene's directional light and ambient colour.

#include "platform/render/ComponentFamily.h"
#include "platform/render/Renderer.h"

namespace Engine::Render {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    MeshRenderer() { SetFamily(FAMILY_MESH_RENDERER); }
    ~MeshRenderer() override;

    // The MeshFilter on the same object, or null.
    MeshFilter* Filter() const;
};

}  // namespace Engine::Render
