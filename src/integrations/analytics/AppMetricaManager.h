#pragma once
// AppMetricaManager: the analytics service module that reports to AppMetrica, through the
// plug-in's shared instance, the two events "rewarded_ad_success" (a rewarded ad watched to its
// reward; the placement is not sent) and "interstitial_watched". Every other call does nothing.
// Its scene object carries the AppMetrica plug-in component, which `appMetrica` names.

#include <string>

#include "integrations/analytics/SilentAnalyticsModule.h"
#include "platform/engine/WeakHandle.h"

namespace Engine {
class GameObject;
}

namespace Brevanto::AppMetricaManager {

class AppMetricaManager : public AnalyticsHub::SilentAnalyticsModule {
public:
    static constexpr const char* REWARDED_AD_SUCCESS = "rewarded_ad_success";
    static constexpr const char* INTERSTITIAL_WATCHED = "interstitial_watched";

    void LogRewardedVideoSuccess(const std::string& placementId) override;
    void LogInterstitialWatched() override;

    // The object carrying the plug-in component (set in the template).
    Engine::GameObject* AppMetricaObject() const { return appMetrica_.Get(); }
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

private:
    Engine::WeakHandle<Engine::GameObject> appMetrica_;
};

}  // namespace Brevanto::AppMetricaManager
