#pragma once
// SpriteRenderer: an image drawn in the scene as a quad in its object's XY plane, centred,
// `pixelsPerUnit` image pixels to a world unit, tinted by its colour and blended by alpha.

#include <memory>

#include "platform/assets/Texture2D.h"
#include "platform/engine/Color.h"
#include "platform/render/ComponentFamily.h"
#include "platform/render/DrawCommands.h"
#include "platform/render/Renderer.h"

namespace Engine::Render {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() { SetFamily(FAMILY_SPRITE_RENDERER); }
    ~SpriteRenderer() override;

    const std::shared_ptr<Assets::Texture2D>& Sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Assets::Texture2D> sprite) { sprite_ = std::move(sprite); }
    Engine::Color Color() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0.0f ? ppu : pixelsPerUnit_; }

    // World size of the quad.
    Vector2 Size() const;
    // Two world-space triangles for the back-end; nothing without a sprite.
    void BuildQuad(WorldQuadsDraw& out) const;
    // The material sprites draw with when the renderer has none.
    static std::shared_ptr<Render::Material> DefaultMaterial();

    void VisitFields(Reflect::FieldVisitor& visitor) override;

private:
    std::shared_ptr<Assets::Texture2D> sprite_;
    Engine::Color color_ = Engine::Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace Engine::Render
