#pragma once
// The catalogue of paint-ball colours the player can pick for the drums.

#include <cstdint>
#include <vector>

#include "game/PaintBallAsset.h"
#include "platform/assets/ScriptableAsset.h"

class PaintBallConfig : public Engine::Assets::ScriptableAsset {
public:
    std::vector<PaintBallAsset> PaintBalls;
    // How many selected balls the last read of the saved selection counted (run time only).
    int32_t TotalSelected = 0;

    void VisitFields(Engine::Reflect::FieldVisitor& v) override { v.Field("PaintBalls", PaintBalls); }
};
