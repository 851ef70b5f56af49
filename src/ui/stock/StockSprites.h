#pragma once
// Pictures of the stock windows drawn in code once and shared: white shapes that a template tints
// through its image's colour. A shape is drawn at the pixel size its object shows it, so corners
// stay round instead of stretching:
//   "card"    a rounded rectangle (corner radius in pixels), lighter at the top
//   "pill"    a rectangle with fully round ends, with a soft lip at the bottom
//   "knob"    a disc with a faint rim
//   "shield"  a shield with a check mark cut out of it
//   "check"   a check mark
// StockSprite puts one on its object's image when it wakes.

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace Brevanto::Utils::UI {

class StockSprites {
public:
    StockSprites() = delete;
    // Null for an unknown shape or a size outside 1..2048 pixels.
    static Engine::UI::SpritePtr Get(const std::string& shape, int width, int height, float radius = 0.0f);
};

class StockSprite : public Engine::Behaviour {
public:
    void Awake() override;
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

private:
    std::string shape_;
    int width_ = 64;
    int height_ = 64;
    float radius_ = 0.0f;
};

}  // namespace Brevanto::Utils::UI
