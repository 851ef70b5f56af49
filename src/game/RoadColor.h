#pragma once
// Gives a road piece the look of the road the player selected.

#include "platform/engine/Behaviour.h"

class RoadColor : public Engine::Behaviour {
public:
    // The piece's renderer takes the selected road's material. Without a SaveSystem, a road
    // catalogue, a selected road with a material or a renderer, the piece keeps its look
    // (logged).
    void UpdateMaterial();

    void Start() override;
};
