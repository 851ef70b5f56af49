#pragma once
// The materials the plank rings of a drum are drawn with.

#include <memory>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/assets/ScriptableAsset.h"
#include "platform/render/Material.h"

class BlackDrumConfig : public Engine::Assets::ScriptableAsset {
public:
    std::vector<std::shared_ptr<Engine::Render::Material>> BlockMaterial;

    void VisitFields(Engine::Reflect::FieldVisitor& v) override { v.Field("BlockMaterial", BlockMaterial); }
};
