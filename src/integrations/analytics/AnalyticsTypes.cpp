/*
 * Enters the analytics types in the reflection registry, each under a fixed full name together
 * with its base and interfaces. Templates pick components by these names in their `$type` entries,
 * so changing a string here breaks the match with stored templates, even when the C++ class keeps
 * its name. The hub and its service modules share IAnalyticsManager, so one caller can drive
 * either.
 */
#include "integrations/analytics/AnalyticsTypes.h"

#include "core/CompositeModule.h"
#include "core/ModuleTraits.h"
#include "core/interfaces/ITimer.h"
#include "integrations/analytics/AnalyticsHub.h"
#include "integrations/analytics/AppMetricaManager.h"
#include "integrations/analytics/AppsflyerManager.h"
#include "integrations/analytics/FacebookAnalytics.h"
#include "integrations/analytics/TenjinManager.h"
#include "platform/analytics/AppMetrica.h"

namespace Brevanto::AnalyticsHub {

void RegisterAnalyticsTypes(Engine::Reflect::Registry& registry) {
    registry.Register<Engine::Analytics::AppMetrica>("Engine.Analytics.AppMetrica").Base<Engine::Behaviour>();
    registry.Register<AnalyticsHub>("Brevanto.AnalyticsHub.AnalyticsHub")
        .Base<Core::CompositeModule>()
        .Implements<Core::IAnalyticsManager>();
    registry.Register<AppMetricaManager::AppMetricaManager>("Brevanto.AppMetricaManager.AppMetricaManager")
        .Base<Core::BehaviourModule>()
        .Implements<Core::IAnalyticsManager>();
    registry.Register<Appsflyer::AppsflyerManager>("Brevanto.Appsflyer.AppsflyerManager")
        .Base<Core::BehaviourModule>()
        .Implements<Core::IAnalyticsManager>();
    // The one registration here with a dependency trait: it names ITimer as a module this one
    // depends on.
    registry.Register<Facebook::FacebookAnalytics>("Brevanto.Facebook.FacebookAnalytics")
        .Base<Core::BehaviourModule>()
        .Implements<Core::IAnalyticsManager>()
        .Trait<Core::ITimer>(Core::ModuleTraits::DEPENDS_ON_MODULES);
    using TenjinManager::TenjinManager;
    // The nested record has its own entry, joined to its outer type by `+`.
    registry.Register<TenjinManager::TenjinConfig>("Brevanto.TenjinManager.TenjinManager+TenjinConfig");
    registry.Register<TenjinManager>("Brevanto.TenjinManager.TenjinManager")
        .Base<Core::BehaviourModule>()
        .Implements<Core::IAnalyticsManager>();
}

}  // namespace Brevanto::AnalyticsHub
