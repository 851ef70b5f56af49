#pragma once
// The remote-configuration module's configuration asset.

#include <memory>
#include <vector>

#include "core/ModuleConfig.h"
#include "platform/assets/Resources.h"

namespace Brevanto::Playfab {

class PlayfabConfigManagerConfig : public Core::ModuleConfig {
public:
    // The configurations the module keeps in sync by itself, in this order.
    std::vector<std::shared_ptr<Engine::Assets::ScriptableAsset>> configsToSync;
    // Real seconds between the end of one sync and the start of the next; 0 or less: no
    // periodic sync.
    float autoSyncFrequency = 30.0f;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override {
        ModuleConfig::VisitFields(visitor);
        visitor.Field("configsToSync", configsToSync);
        visitor.Field("autoSyncFrequency", autoSyncFrequency);
    }
};

}  // namespace Brevanto::Playfab
