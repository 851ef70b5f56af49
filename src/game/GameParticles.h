#pragma once
// The game's particle effects, made in code: the splash where a ball paints a slat or hits a
// plank, the burst of a super ball blowing a drum apart, and the confetti of a won level. Each
// object removes itself once its particles are gone.

#include "platform/engine/Color.h"
#include "platform/engine/MathTypes.h"

namespace Engine {
class GameObject;
}

class GameParticles {
public:
    // A short spray of paint in `color` at the world point `at`, under `parent` (or at the root).
    static void Splash(const Engine::Vector3& at, const Engine::Color& color, Engine::GameObject* parent);
    // A large burst of paint and sparks at `at`.
    static void Boom(const Engine::Vector3& at, const Engine::Color& color, Engine::GameObject* parent);
    // Confetti in the paint colours shooting up from the object's place; the level places it
    // and removes it.
    static Engine::GameObject* WinConfetti(Engine::GameObject* parent);
};
