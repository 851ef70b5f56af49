/*
 * Reports two ad events by name alone. The calls go through the plug-in's shared instance, not
 * through `appMetrica_`, which is only exposed to the field visitor, so they count on that
 * instance being there.
 */
#include "integrations/analytics/AppMetricaManager.h"

#include "platform/analytics/AppMetrica.h"
#include "platform/engine/GameObject.h"
#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::AppMetricaManager {

void AppMetricaManager::LogRewardedVideoSuccess(const std::string& /*placementId*/) {
    Engine::Analytics::AppMetrica::Instance()->ReportEvent(REWARDED_AD_SUCCESS);
}

void AppMetricaManager::LogInterstitialWatched() {
    Engine::Analytics::AppMetrica::Instance()->ReportEvent(INTERSTITIAL_WATCHED);
}

void AppMetricaManager::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    visitor.Field("appMetrica", appMetrica_);
}

}  // namespace Brevanto::AppMetricaManager
