#pragma once
// The base of analytics service modules that accept every call and send nothing: the disabled
// services, and the AppMetrica module for the calls it does not report.

#include <string>

#include "core/BehaviourModule.h"
#include "core/interfaces/IAnalyticsManager.h"

namespace Brevanto::AnalyticsHub {

class SilentAnalyticsModule : public Core::BehaviourModule, public Core::IAnalyticsManager {
public:
    void LogEvent(const std::string& /*eventName*/, const Core::AnalyticsParameters& /*args*/ = {}) override {
    }
    void LogPurchase(const std::string& /*productId*/, const std::string& /*currencyCode*/, double /*price*/,
                     const std::string& /*transactionId*/) override {}
    void LogFirstPurchase(const std::string& /*productId*/) override {}
    void LogRewardedVideoStarted(const std::string& /*placementId*/) override {}
    void LogFirstAdWatched(const std::string& /*placementId*/) override {}
    void LogRewardedVideoSuccess(const std::string& /*placementId*/) override {}
    void LogRewardedVideoAttemptToShow(const std::string& /*placementId*/) override {}
    void LogInterstitialWatched() override {}
    void LogRewardedVideoError(const std::string& /*placementId*/, const std::string& /*errorType*/,
                               const std::string& /*errorCode*/) override {}
    void LogLevelUp(int /*level*/) override {}

protected:
    SilentAnalyticsModule() = default;
};

}  // namespace Brevanto::AnalyticsHub
