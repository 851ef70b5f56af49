#include "platform/render/MeshFilter.h"

#include "platform/assets/Resources.h"
#include "platform/reflect/FieldTraits.h"
#include "platform/render/Primitives.h"

namespace Engine::Render {

// Its bases' destructors no longer count it as one (as a type test would not).
MeshFilter::~MeshFilter() {
    SetFamily(0);
}

Render::Mesh* MeshFilter::Mesh() {
    if (!ownsMesh_) {
        mesh_ = mesh_ ? std::make_shared<Render::Mesh>(*mesh_) : std::make_shared<Render::Mesh>();
        ownsMesh_ = true;
    }
    return mesh_.get();
}

void MeshFilter::VisitFields(Reflect::FieldVisitor& visitor) {
    std::string primitive;
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Cube,
                               PrimitiveType::Plane, PrimitiveType::Quad})
        if (mesh_ && mesh_ == Primitives::Shared(type)) primitive = PrimitiveTypeName(type);
    const std::string before = primitive;
    visitor.Field("primitive", primitive);
    if (primitive != before) {
        if (auto type = ParsePrimitiveType(primitive)) {
            mesh_ = Primitives::Shared(*type);
            ownsMesh_ = false;
        }
    }
    std::shared_ptr<Render::Mesh> mesh = mesh_;
    visitor.Field("mesh", mesh_);
    if (mesh_ != mesh) ownsMesh_ = false;
}

}  // namespace Engine::Render
