#pragma once
// Gradient: a colour over 0..1 from colour keys and alpha keys, each sorted by time. In Blend
// mode the colour (and, separately, the alpha) is interpolated between the keys around t;
// before the first key and after the last it is that key's. In Fixed mode it steps: t takes the
// first key at or after it. A new gradient is white and opaque throughout (keys at 0 and 1);
// without colour keys the colour is white, without alpha keys the alpha is 1.

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"

namespace Engine::Reflect {
class FieldVisitor;
}

namespace Engine::UI {

struct GradientColorKey {
    Color color = Color::White();
    float time = 0.0f;
    bool operator==(const GradientColorKey&) const = default;
    void VisitFields(Reflect::FieldVisitor& visitor);
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    bool operator==(const GradientAlphaKey&) const = default;
    void VisitFields(Reflect::FieldVisitor& visitor);
};

class Gradient {
public:
    enum class Mode : int32_t { Blend = 0, Fixed = 1 };

    Gradient();

    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }

    bool operator==(const Gradient&) const = default;
    void VisitFields(Reflect::FieldVisitor& visitor);

private:
    void Sort();

    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    Mode mode_ = Mode::Blend;
};

}  // namespace Engine::UI
