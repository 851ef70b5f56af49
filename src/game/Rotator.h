#pragma once
// Turns one ring of planks about its vertical axis at a randomized speed and reverses at
// random moments, as fast and as often as the drum's difficulty says.

#include <memory>

#include "game/BlackDrumConfig.h"
#include "game/Drum.h"
#include "platform/engine/Behaviour.h"

class Rotator : public Engine::Behaviour {
public:
    float changeDirectionMinTime = 10.0f;
    float changeDirectionMaxTime = 20.0f;
    float speed = 5.0f;
    float speedRandomized = 5.0f;
    bool forwardMove = false;
    float randomizedTime = 10.0f;
    float counter = 0.0f;

    void InitRotator(const Drum::BlockDiffucity& diff, const BlackDrumConfig* blackPlankMaterial);
    void Update() override;
    // Degrees per second, signed by the turning sense.
    float TurnRate() const { return 3.0f * speedRandomized * (forwardMove ? 1.0f : -1.0f); }
};
