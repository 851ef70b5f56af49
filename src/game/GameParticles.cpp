/*
 * Builds each effect as an object with one or more one-shot particle systems. An effect function
 * places the object, describes its particles in a Burst and has Emitter turn that into a
 * configured system. Splash and Boom also book the removal of their object, while WinConfetti
 * hands its object to the caller.
 */
#include "game/GameParticles.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace Render = Engine::Render;
using Engine::Color;

namespace {

// Filled by position in the calls below, so the order of the fields matters. Shape and angle come
// last because they have defaults, which only the confetti replaces.
struct Burst {
    int count;
    float speed;
    float size;
    float lifetime;
    float gravity;
    Color color;
    Render::ParticleShapeType shape = Render::ParticleShapeType::Sphere;
    float angle = 25.0f;
};

Render::ParticleSystem* Emitter(Engine::GameObject* object, const Burst& burst) {
    auto* system = object->AddComponent<Render::ParticleSystem>();
    Render::ParticleSystem::MainModule& main = system->Main();
    main.loop = false;
    main.duration = 0.2f;
    main.startLifetime = burst.lifetime;
    main.startSpeed = burst.speed;
    main.startSize = burst.size;
    Color color = burst.color;
    // A colour may come with an alpha above 1; only the alpha is limited, so 2 becomes 1 while an
    // over-bright red, green or blue is kept.
    color.a = std::clamp(color.a, 0.0f, 1.0f);
    main.startColor = color;
    main.gravityModifier = burst.gravity;
    // Particles already in flight keep their own path when the object that sent them moves.
    main.simulationSpace = Render::ParticleSimulationSpace::World;
    system->Emission().rateOverTime = 0.0f;
    // With the steady rate at zero, the whole count leaves in this one burst at time zero.
    system->Emission().bursts = {Render::ParticleBurst{0.0f, burst.count}};
    system->Shape().shape = burst.shape;
    system->Shape().angle = burst.angle;
    system->Shape().radius = 0.1f;
    system->ColorOverLifetime().enabled = true;
    return system;
}

Engine::GameObject* Place(const char* name, const Engine::Vector3& at, Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    // Sets the world position after parenting, so `at` means the same point under a moved or
    // scaled parent.
    object->Transform()->SetPosition(at);
    return object;
}

}  // namespace

void GameParticles::Splash(const Engine::Vector3& at, const Color& color, Engine::GameObject* parent) {
    Engine::GameObject* object = Place("Splash", at, parent);
    Emitter(object, {16, 4.0f, 0.16f, 0.45f, 1.2f, color});
    // Longer than the 0.45 s the particles live, so none is cut off in flight.
    Engine::Destroy(object, 1.0f);
}

void GameParticles::Boom(const Engine::Vector3& at, const Color& color, Engine::GameObject* parent) {
    Engine::GameObject* object = Place("Boom", at, parent);
    Emitter(object, {60, 9.0f, 0.34f, 0.9f, 0.6f, color});
    // One system has one start colour, speed and size, so the white sparks need their own. As a
    // child it is removed together with the boom.
    Engine::GameObject* sparks = Engine::GameObject::Create("Sparks", object);
    Emitter(sparks, {30, 12.0f, 0.14f, 0.6f, 0.2f, Color::White()});
    Engine::Destroy(object, 2.0f);
}

Engine::GameObject* GameParticles::WinConfetti(Engine::GameObject* parent) {
    static const Color COLORS[] = {{1.0f, 0.35f, 0.37f, 1.0f},
                                   {1.0f, 0.78f, 0.24f, 1.0f},
                                   {0.25f, 0.80f, 0.55f, 1.0f},
                                   {0.27f, 0.62f, 1.0f, 1.0f}};
    Engine::GameObject* object = Engine::GameObject::Create("Win Confetti", parent);
    // One system for each colour, 120 pieces in all.
    for (const Color& color : COLORS) {
        Engine::GameObject* part = Engine::GameObject::Create("Confetti", object);
        part->Transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone opens upward
        Emitter(part, {30, 9.0f, 0.22f, 2.2f, 0.8f, color, Render::ParticleShapeType::Cone, 35.0f});
    }
    // No removal is booked here: the caller has to destroy the object.
    return object;
}
