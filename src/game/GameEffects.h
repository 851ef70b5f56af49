#pragma once
// Small effects: the near-miss popup that glides to the meter and disappears, a pulse of an
// object's scale, a random push and spin given to a 2D body when its object starts, and the
// burst of interface confetti that uses it on the win screen.

#include "platform/engine/Behaviour.h"
#include "platform/engine/MathTypes.h"

#include <vector>

#include "platform/engine/Color.h"

namespace Engine::UI {
class RectTransform;
}
namespace Engine::Physics {
class Rigidbody2D;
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

// Once at start: an upward push of 7500 to 12500, a sideways push of up to half of 1000 to 2000
// either way, and a torque of up to 150 either way, on the object's 2D body.
class RigidbodyForce : public Engine::Behaviour {
public:
    Engine::Physics::Rigidbody2D* rigbody = nullptr;
    void Start() override;
};

// Each time its object is shown: `Count` paper pieces in the colours, pushed up from the
// object's place by RigidbodyForce, falling and turning, gone after `Lifetime` seconds.
class ConfettiBurst : public Engine::Behaviour {
public:
    int Count = 28;
    float Lifetime = 2.5f;
    std::vector<Engine::Color> Colors;
    void OnEnable() override;
};
