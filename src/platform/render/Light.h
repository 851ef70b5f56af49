#pragma once
// Light: a directional light shining along its object's forward (+Z). The first enabled one
// lights the lit shaders; RenderSettings holds the ambient colour that fills the shadows.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/MathTypes.h"
#include "platform/render/ComponentFamily.h"

namespace Engine::Render {

enum class LightType { Directional = 1 };

class Light : public Behaviour {
public:
    Light() { SetFamily(FAMILY_LIGHT); }
    ~Light() override;

    LightType Type() const { return type_; }
    Engine::Color Color() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }

    // World direction the light travels in.
    Vector3 Direction() const;

    void VisitFields(Reflect::FieldVisitor& visitor) override;

private:
    LightType type_ = LightType::Directional;
    Engine::Color color_ = Engine::Color::White();
    float intensity_ = 1.0f;
};

}  // namespace Engine::Render
