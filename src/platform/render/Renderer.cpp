#include "platform/render/Renderer.h"

#include "platform/assets/Resources.h"
#include "platform/reflect/FieldTraits.h"

namespace Engine::Render {

Renderer::~Renderer() = default;

void Renderer::SetSharedMaterial(std::shared_ptr<Render::Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Render::Material* Renderer::Material() {
    if (!ownsMaterial_) {
        material_ = material_ ? material_->Clone() : Material::Default()->Clone();
        ownsMaterial_ = true;
    }
    return material_.get();
}

void Renderer::SetMaterial(std::shared_ptr<Render::Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = material_ != nullptr;
}

void Renderer::VisitFields(Reflect::FieldVisitor& visitor) {
    std::shared_ptr<Render::Material> before = material_;
    visitor.Field("material", material_);
    // A material loaded or copied in is shared, not this renderer's own.
    if (material_ != before) ownsMaterial_ = false;
    visitor.Field("sortingOrder", sortingOrder_);
}

}  // namespace Engine::Render
