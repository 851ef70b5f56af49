#pragma once
// One road look of the shop's catalogue.

#include <cstdint>
#include <memory>

#include "platform/assets/Resources.h"
#include "platform/assets/Texture2D.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/render/Material.h"

struct Road {
    std::shared_ptr<Engine::Render::Material> RoadMaterial;
    std::shared_ptr<Engine::Assets::Texture2D> RoadSprite;
    int32_t Price = 0;  // coins
    // Restored from the saved progress at scene start; never stored in the asset.
    bool purchased = false;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("RoadMaterial", RoadMaterial);
        v.Field("RoadSprite", RoadSprite);
        v.Field("Price", Price);
    }
};
