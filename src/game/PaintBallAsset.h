#pragma once
// One paint-ball colour of the shop's catalogue.

#include <cstdint>
#include <memory>

#include "platform/assets/Resources.h"
#include "platform/assets/Texture2D.h"
#include "platform/engine/Color.h"
#include "platform/reflect/FieldVisitor.h"

struct PaintBallAsset {
    Engine::Color MainColor = Engine::Color::White();
    std::shared_ptr<Engine::Assets::Texture2D> BallSprite;
    // The level from which the ball can be picked.
    int32_t OpenLevel = 0;
    // Rebuilt from the saved selection at run time; never stored in the asset.
    bool Selected = false;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("MainColor", MainColor);
        v.Field("BallSprite", BallSprite);
        v.Field("OpenLevel", OpenLevel);
    }
};
