#pragma once
// The base of every module's configuration asset (<Module>Config).

#include "platform/assets/ScriptableAsset.h"

namespace Brevanto::Core {

class ModuleConfig : public Engine::Assets::ScriptableAsset {
public:
    // Switches the module's own log lines on.
    bool enableDebugLog = false;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override {
        visitor.Field("enableDebugLog", enableDebugLog);
    }
};

}  // namespace Brevanto::Core
