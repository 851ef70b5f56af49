/*
 * Enters the ad modules, their configurations and the logger's report into the reflection
 * registry, so that links and JSON can refer to them by name. Those names are part of the data: a
 * configuration's "$type" must match one exactly, so renaming a class must not change its string.
 */
#include "integrations/ads/AdsTypes.h"

#include "core/ModuleConfig.h"
#include "core/ModuleConfigLink.h"
#include "core/ModuleTraits.h"
#include "core/interfaces/ITimer.h"
#include "integrations/ads/AdmobAdsManager.h"
#include "integrations/ads/AdmobConfig.h"
#include "integrations/ads/AdsLogger.h"
#include "integrations/ads/AdsMediator.h"
#include "integrations/ads/AdsMediatorConfig.h"

namespace Brevanto::AdsMediator {

void RegisterAdsTypes(Engine::Reflect::Registry& registry) {
    registry.Register<AdsMediatorConfig>("Brevanto.AdsMediator.AdsMediatorConfig").Base<Core::ModuleConfig>();
    // The constructor entry must match the one AdsMediator declares, and the CONFIGURABLE trait
    // names the class that GetInitPromise asks for.
    registry.Register<AdsMediator>("Brevanto.AdsMediator.AdsMediator")
        .Base<Core::Module>()
        .Implements<Core::IAdsManager>()
        .Constructor<Core::ModuleConfigLink>()
        .Trait<AdsMediatorConfig>(Core::ModuleTraits::CONFIGURABLE);

    using AdmobAdsManager::AdmobConfig;
    // A nested type is named with a plus sign between the outer and the inner name.
    registry.Register<AdmobConfig::AdsConfig>("Brevanto.AdmobAdsManager.AdmobConfig+AdsConfig");
    registry.Register<AdmobConfig>("Brevanto.AdmobAdsManager.AdmobConfig").Base<Core::ModuleConfig>();
    registry.Register<AdmobAdsManager::AdmobAdsManager>("Brevanto.AdmobAdsManager.AdmobAdsManager")
        .Base<Core::Module>()
        .Implements<Core::IAdsManager>()
        .Constructor<Core::ModuleConfigLink>()
        .Trait<AdmobConfig>(Core::ModuleTraits::CONFIGURABLE)
        .Trait<Core::ITimer>(Core::ModuleTraits::DEPENDS_ON_MODULES);

    registry.Register<AdsLogger::AdsLogger::Report>("Brevanto.AdsLogger.AdsLogger+Report");
    registry.Register<AdsLogger::AdsLogger>("Brevanto.AdsLogger.AdsLogger")
        .Base<Core::Module>()
        .Implements<Core::IAdsLogger>();
}

}  // namespace Brevanto::AdsMediator
