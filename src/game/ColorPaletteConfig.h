/*
 * Holds a fill type, a texture and a list of colours as one asset.
 */
#pragma once
// A palette the drums and balls take their colours from.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/assets/ScriptableAsset.h"
#include "platform/assets/Texture2D.h"
#include "platform/engine/Color.h"

enum class DrumFillType : int32_t { Texture = 0, Colors = 1 };

const char* DrumFillTypeName(DrumFillType type);

class ColorPaletteConfig : public Engine::Assets::ScriptableAsset {
public:
    DrumFillType FillType = DrumFillType::Texture;
    std::shared_ptr<Engine::Assets::Texture2D> DrumTexture;
    std::vector<Engine::Color> DrumColors;

    // The visitor knows each field by the string given here, not by the member's name. A new
    // member stays invisible to it until it gets its own line.
    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        v.Field("FillType", FillType);
        v.Field("DrumTexture", DrumTexture);
        v.Field("DrumColors", DrumColors);
    }
};
