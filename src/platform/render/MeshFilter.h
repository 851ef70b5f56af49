#pragma once
// MeshFilter: the mesh a MeshRenderer on the same object draws. Scene files name a built-in
// mesh by its primitive name ("primitive": "Cube").

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/render/ComponentFamily.h"
#include "platform/render/Mesh.h"

namespace Engine::Render {

class MeshFilter : public Component {
public:
    MeshFilter() { SetFamily(FAMILY_MESH_FILTER); }
    ~MeshFilter() override;

    const std::shared_ptr<Render::Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Render::Mesh> mesh) { mesh_ = std::move(mesh); }
    // This filter's own copy of the mesh, made on first use (an empty mesh when none is set).
    Render::Mesh* Mesh();

    void VisitFields(Reflect::FieldVisitor& visitor) override;

private:
    std::shared_ptr<Render::Mesh> mesh_;
    bool ownsMesh_ = false;
};

}  // namespace Engine::Render
