#pragma once
// Small effects: the near-miss popup that glides to the meter and disappears, and a pulse of
// an object's scale.

#include "platform/engine/Behaviour.h"
#include "platform/engine/MathTypes.h"

namespace Engine::UI {
class RectTransform;
}

class NearMiss : public Engine::Behaviour {
public:
    Engine::UI::RectTransform* MovingTarget = nullptr;
    float delaytime = 0.7f;
    Engine::UI::RectTransform* Rect = nullptr;
    void Start() override;
    void Update() override;
};

class ScalePulsatorAnimation : public Engine::Behaviour {
public:
    float Size = 0.2f;
    float Speed = 1.0f;
    bool Animated = false;
    bool forward = true;
    Engine::Vector3 startSize{1.0f};
    void Start() override;
    void Update() override;
};
