#pragma once
// The fortune wheel's pictures, drawn in code once and shared: white shapes that the templates
// tint (disc, rounded button and panel) and finished ones (the gold rim with its lights, the
// pointer, the hub, the Glimmet gem). GeneratedSprite puts one on its object's image by name.

#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace QuarvexSDK::FortuneWheel {

class WheelSprites {
public:
    WheelSprites() = delete;
    // "disc", "rim", "pointer", "hub", "gem", "button", "panel"; null for another name.
    static Engine::UI::SpritePtr Get(std::string_view name);
};

// Sets the image on its object to the named generated picture when it wakes.
class GeneratedSprite : public Engine::Behaviour {
public:
    void Awake() override;
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

private:
    std::string shape_;
};

}  // namespace QuarvexSDK::FortuneWheel
