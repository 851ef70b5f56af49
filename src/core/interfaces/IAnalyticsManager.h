#pragma once
// One analytics service.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/IModule.h"

namespace Brevanto::Core {

// The value of one event parameter.
using AnalyticsValue = std::variant<bool, std::int64_t, double, std::string>;
// (key, value) pairs, possibly none.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalyticsManager : public virtual IModule {
public:
    virtual void LogEvent(const std::string& eventName, const AnalyticsParameters& args = {}) = 0;
    virtual void LogPurchase(const std::string& productId, const std::string& currencyCode, double price,
                             const std::string& transactionId) = 0;
    virtual void LogFirstPurchase(const std::string& productId) = 0;
    virtual void LogRewardedVideoStarted(const std::string& placementId) = 0;
    virtual void LogFirstAdWatched(const std::string& placementId) = 0;
    virtual void LogRewardedVideoSuccess(const std::string& placementId) = 0;
    virtual void LogRewardedVideoAttemptToShow(const std::string& placementId) = 0;
    virtual void LogInterstitialWatched() = 0;
    virtual void LogRewardedVideoError(const std::string& placementId, const std::string& errorType,
                                       const std::string& errorCode) = 0;
    virtual void LogLevelUp(int level) = 0;
};

}  // namespace Brevanto::Core
