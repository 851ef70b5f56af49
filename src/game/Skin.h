#pragma once
// One character skin of the shop's catalogue.

#include <cstdint>
#include <memory>

#include "platform/assets/PrefabAsset.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Texture2D.h"
#include "platform/reflect/FieldVisitor.h"

struct Skin {
    // The character model the player wears.
    std::shared_ptr<Engine::Assets::PrefabAsset> SkinTemplate;
    std::shared_ptr<Engine::Assets::Texture2D> SkinShopIcon;
    int32_t Price = 0;  // coins
    // Restored from the saved progress at scene start; never stored in the asset.
    bool purchased = false;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("SkinTemplate", SkinTemplate);
        v.Field("SkinShopIcon", SkinShopIcon);
        v.Field("Price", Price);
    }
};
