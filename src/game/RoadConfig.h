#pragma once
// The catalogue of road looks. Entry 0 is the look every player owns.

#include <cstdint>
#include <vector>

#include "game/Road.h"
#include "platform/assets/ScriptableAsset.h"

class RoadConfig : public Engine::Assets::ScriptableAsset {
public:
    std::vector<Road> Roads;
    // Restored from the saved progress at scene start.
    int32_t SelectedRoadIndex = 0;

    void VisitFields(Engine::Reflect::FieldVisitor& v) override { v.Field("Roads", Roads); }
};
