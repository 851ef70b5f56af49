/*
 * Spins one ring: InitRotator derives the speed and the reversal window from the drum's difficulty
 * and may give the planks one common material, then Update turns the ring each frame and, when its
 * timer runs out, draws a new speed, a new wait and perhaps the other turning sense.
 */
#include "game/Rotator.h"

#include <algorithm>

#include "platform/device/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Renderer.h"

void Rotator::InitRotator(const Drum::BlockDiffucity& diff, const BlackDrumConfig* blackPlankMaterial) {
    auto& random = Engine::Device::Random::Default();
    speed = diff.DiffSpeed;
    speedRandomized = random.Range(speed * 0.7f, speed * 1.3f);
    // Faster rings and higher rates shorten the wait. With speedRandomized 10 and a rate of 20 the
    // divisor is 10/5 + 20/10 = 4, so 10 s becomes 2.5 s. The field is divided in place, so the
    // result depends on what it held before the call.
    changeDirectionMinTime =
        changeDirectionMinTime /
        (speedRandomized / 5.0f + std::max(1.0f, diff.DiffMinChangeDirectionTimeRate / 10.0f));
    changeDirectionMaxTime =
        changeDirectionMaxTime /
        (speedRandomized / 5.0f + std::max(1.0f, diff.DiffMaxChangeDirectionTimeRate / 10.0f));
    forwardMove = random.Range(0, 100) > 50;
    randomizedTime = random.Range(changeDirectionMinTime, changeDirectionMaxTime);
    // An empty material list leaves the planks as they are.
    if (blackPlankMaterial && !blackPlankMaterial->BlockMaterial.empty()) {
        const auto& materials = blackPlankMaterial->BlockMaterial;
        // Picked once, outside the loop, so all planks of the ring match.
        const int pick = random.Range(0, static_cast<int>(materials.size()));
        for (int i = 0; i < GameObject()->ChildCount(); ++i)
            if (auto* renderer = GameObject()->Child(i)->GetComponent<Engine::Render::Renderer>())
                renderer->SetSharedMaterial(materials[static_cast<std::size_t>(pick)]);
    }
}

void Rotator::Update() {
    const float dt = Engine::Time::DeltaTime();
    counter += dt;
    if (counter >= randomizedTime) {
        auto& random = Engine::Device::Random::Default();
        // The sense may stay the same, but speed and wait are redrawn on each expiry.
        if (random.Range(0, 100) <= 64) forwardMove = !forwardMove;
        speedRandomized = random.Range(speed * 0.7f, speed * 1.3f);
        counter = 0.0f;
        randomizedTime = random.Range(changeDirectionMinTime, changeDirectionMaxTime);
    }
    Engine::Transform* t = Transform();
    t->SetLocalEulerAngles(t->LocalEulerAngles() + Engine::Vector3(0.0f, dt * TurnRate(), 0.0f));
}
