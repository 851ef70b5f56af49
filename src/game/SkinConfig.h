#pragma once
// The catalogue of character skins. Entry 0 is the skin every player owns.

#include <cstdint>
#include <vector>

#include "game/Skin.h"
#include "platform/assets/ScriptableAsset.h"

class SkinConfig : public Engine::Assets::ScriptableAsset {
public:
    std::vector<Skin> Skins;
    // Restored from the saved progress at scene start.
    int32_t SelectedSkinIndex = 0;

    void VisitFields(Engine::Reflect::FieldVisitor& v) override { v.Field("Skins", Skins); }
};
