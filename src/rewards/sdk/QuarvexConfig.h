#pragma once
// The SDK's configuration asset ("Configs/QuarvexConfig"): how often an interstitial follows a
// rewarded ad, for a list of countries and for everyone else.

#include <string>
#include <vector>

#include "platform/assets/ScriptableAsset.h"
#include "platform/reflect/FieldVisitor.h"

namespace QuarvexSDK {

class QuarvexConfig : public Engine::Assets::ScriptableAsset {
public:
    struct InterstitialsConfig {
        // An interstitial follows every this many refused rewarded ads; 0 or less: never.
        int adFrequencyAfterRewardedAdRefused = 1;
        // An interstitial follows every this many watched rewarded ads that ask for one; 0 or
        // less: never.
        int adFrequencyAfterRewardedAd = 1;

        void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
            visitor.Field("adFrequencyAfterRewardedAdRefused", adFrequencyAfterRewardedAdRefused);
            visitor.Field("adFrequencyAfterRewardedAd", adFrequencyAfterRewardedAd);
        }
    };

    // Countries (as the wallet reports them, compared exactly) that use the custom frequencies.
    std::vector<std::string> customCountries;
    InterstitialsConfig customInterstitialsConfig;
    InterstitialsConfig defaultInterstitialsConfig;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override {
        visitor.Field("customCountries", customCountries);
        visitor.Field("customInterstitialsConfig", customInterstitialsConfig);
        visitor.Field("defaultInterstitialsConfig", defaultInterstitialsConfig);
    }
};

}  // namespace QuarvexSDK
