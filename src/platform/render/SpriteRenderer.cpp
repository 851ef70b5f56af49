/*
 * Turns a sprite into two textured, tinted triangles in world space. BuildQuad takes its extent
 * from Size, its placement from the object's transform and its material from the renderer, or from
 * DefaultMaterial when there is none.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/assets/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/reflect/FieldTraits.h"

namespace Engine::Render {

// Its bases' destructors no longer count it as one (as a type test would not).
SpriteRenderer::~SpriteRenderer() {
    SetFamily(0);
}

// Built on the first call and shared by every sprite without a material, so a change to it shows
// in all of them.
std::shared_ptr<Render::Material> SpriteRenderer::DefaultMaterial() {
    static const std::shared_ptr<Render::Material> material = [] {
        auto m = std::make_shared<Render::Material>(Shaders::SPRITE);
        m->SetMaterialName("Sprites-Default");
        m->SetTransparent(true);
        return m;
    }();
    return material;
}

// Before the transform's scale: 200 × 100 pixels at 100 per unit give 2 × 1.
Vector2 SpriteRenderer::Size() const {
    if (!sprite_) return {0.0f, 0.0f};
    return {static_cast<float>(sprite_->Width()) / pixelsPerUnit_,
            static_cast<float>(sprite_->Height()) / pixelsPerUnit_};
}

void SpriteRenderer::BuildQuad(WorldQuadsDraw& out) const {
    out.vertices.clear();
    if (!sprite_ || !Transform()) return;
    const Render::Material* material = DrawMaterial();
    // The draw borrows raw pointers; the static default material outlives it.
    out.material = material ? material : DefaultMaterial().get();
    out.texture.image = sprite_.get();
    const Vector2 half = Size() * 0.5f;
    const Matrix4x4 m = Transform()->LocalToWorldMatrix();
    auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
    // Flipping swaps texture coordinates and leaves the corners in place. v0 belongs to the top
    // edge.
    const float u0 = flipX_ ? 1.0f : 0.0f, u1 = flipX_ ? 0.0f : 1.0f;
    const float v0 = flipY_ ? 1.0f : 0.0f, v1 = flipY_ ? 0.0f : 1.0f;
    const WorldVertex tl{at(-half.x, half.y), {u0, v0}, color_};
    const WorldVertex tr{at(half.x, half.y), {u1, v0}, color_};
    const WorldVertex br{at(half.x, -half.y), {u1, v1}, color_};
    const WorldVertex bl{at(-half.x, -half.y), {u0, v1}, color_};
    out.vertices = {tl, tr, br, tl, br, bl};
}

void SpriteRenderer::VisitFields(Reflect::FieldVisitor& visitor) {
    Renderer::VisitFields(visitor);
    visitor.Field("sprite", sprite_);
    visitor.Field("color", color_);
    visitor.Field("flipX", flipX_);
    visitor.Field("flipY", flipY_);
    visitor.Field("pixelsPerUnit", pixelsPerUnit_);
}

}  // namespace Engine::Render
