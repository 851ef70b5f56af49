#pragma once
// The AdMob module's configuration asset: cache sizes, the retry delay, the ad units in use.

#include <string>

#include "core/ModuleConfig.h"
#include "core/interfaces/AdBannerPosition.h"

namespace Brevanto::AdmobAdsManager {

class AdmobConfig : public Core::ModuleConfig {
public:
    struct AdsConfig {
        // Read by no code of the module; the network's app id.
        std::string appId;
        std::string rewardedAdUnitId;
        std::string interstitialUnitId;
        std::string bannerUnitId;
        Core::AdBannerPosition bannerPosition = Core::AdBannerPosition::Top;

        void VisitFields(Engine::Reflect::FieldVisitor& v) {
            v.Field("appId", appId);
            v.Field("rewardedAdUnitId", rewardedAdUnitId);
            v.Field("interstitialUnitId", interstitialUnitId);
            v.Field("bannerUnitId", bannerUnitId);
            v.Field("bannerPosition", bannerPosition);
        }
    };

    int rewardedCacheSize = 3;
    int interstitialCacheSize = 3;
    // Seconds of real time before a failed rewarded or interstitial load is tried again.
    float loadDelayAfterLoadingFailure = 5.0f;
    // The network's published sample units instead of androidConfig.
    bool useTestAds = true;
    bool showBanner = false;
    AdsConfig androidConfig;
    // Carried, never selected.
    AdsConfig iOSConfig;

    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        Core::ModuleConfig::VisitFields(v);
        v.Field("rewardedCacheSize", rewardedCacheSize);
        v.Field("interstitialCacheSize", interstitialCacheSize);
        v.Field("loadDelayAfterLoadingFailure", loadDelayAfterLoadingFailure);
        v.Field("useTestAds", useTestAds);
        v.Field("showBanner", showBanner);
        v.Field("androidConfig", androidConfig);
        v.Field("iOSConfig", iOSConfig);
    }
};

}  // namespace Brevanto::AdmobAdsManager
