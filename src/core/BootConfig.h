#pragma once
// The boot configuration, shipped as the packaged resource "Configs/BootConfig".

#include <memory>

#include "core/ModuleManifestLink.h"
#include "platform/assets/ScriptableAsset.h"

namespace Brevanto::Core {

class BootConfig : public Engine::Assets::ScriptableAsset {
public:
    static constexpr const char* RESOURCE_PATH = "Configs/BootConfig";

    // The application's build number, reported with back-end requests.
    int buildNumber = 0;
    // The manifest the boot hands to the application as its module factory.
    ModuleManifestLink modulesManifest{"ModuleManifest"};

    // Loaded on first use and kept; a FileNotFoundException ("BootConfig not found! Should be
    // at Resources/Configs/BootConfig") when it is missing (tried again at the next call).
    static BootConfig& Main();
    // Forgets the loaded configuration, so the next Main loads it again (after the resources
    // root changed).
    static void Forget();
    // The main configuration's build number; 0 when it cannot be loaded.
    static int BuildNumber();

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override {
        visitor.Field("buildNumber", buildNumber);
        visitor.Field("modulesManifest", modulesManifest);
    }
};

}  // namespace Brevanto::Core
