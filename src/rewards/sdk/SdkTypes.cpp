#include "rewards/sdk/SdkTypes.h"

#include "core/CoreTypes.h"
#include "rewards/sdk/ModuleManifest.h"
#include "rewards/sdk/QuarvexAppBoot.h"

namespace QuarvexSDK {

void RegisterSdkTypes(Engine::Reflect::Registry& registry) {
    Brevanto::Core::RegisterCoreTypes(registry);
    registry.Register<Brevanto::Core::AppBoot<QuarvexApp>>("Brevanto.Core.AppBoot<QuarvexSDK.QuarvexApp>")
        .Base<Brevanto::Core::AppBoot<>>();
    registry.Register<QuarvexAppBoot>("QuarvexSDK.QuarvexAppBoot")
        .Base<Brevanto::Core::AppBoot<QuarvexApp>>();
    registry.Register<ModuleManifest>("QuarvexSDK.ModuleManifest").Base<Brevanto::Core::BaseModuleManifest>();
}

}  // namespace QuarvexSDK
