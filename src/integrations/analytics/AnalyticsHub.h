#pragma once
// AnalyticsHub: the application's analytics module. Its submodules are the analytics service
// modules on the scene objects beneath it; every call made on the hub is written to the engine's
// log and then made on each submodule in turn. It also follows the ad provider, when there is
// one, and turns its rewarded-ad and interstitial events into analytics calls, remembering in
// the preferences store whether a rewarded ad was ever watched ("WatchedAd") or a purchase made
// ("MadePurchase") on this device.
//
// A submodule that throws is logged and the later submodules still get the call: one broken
// service neither silences the others nor reaches the caller, which may be an ad module's
// callback. Ad events raised off the main thread are handed to it first. Main thread otherwise.

#include <functional>
#include <string>
#include <vector>

#include "core/CompositeModule.h"
#include "core/interfaces/IAnalyticsManager.h"
#include "platform/engine/Connection.h"

namespace Brevanto::Core {
class IAdsManager;
}

namespace Brevanto::AnalyticsHub {

class AnalyticsHub : public Core::CompositeModule, public Core::IAnalyticsManager {
public:
    static constexpr const char* WATCHED_AD = "WatchedAd";
    static constexpr const char* MADE_PURCHASE = "MadePurchase";

    AnalyticsHub() = default;
    ~AnalyticsHub() override;

    void LogEvent(const std::string& eventName, const Core::AnalyticsParameters& args = {}) override;
    void LogPurchase(const std::string& productId, const std::string& currencyCode, double price,
                     const std::string& transactionId) override;
    void LogFirstPurchase(const std::string& productId) override;
    void LogRewardedVideoStarted(const std::string& placementId) override;
    void LogFirstAdWatched(const std::string& placementId) override;
    void LogRewardedVideoSuccess(const std::string& placementId) override;
    void LogRewardedVideoAttemptToShow(const std::string& placementId) override;
    void LogInterstitialWatched() override;
    void LogRewardedVideoError(const std::string& placementId, const std::string& errorType,
                               const std::string& errorCode) override;
    void LogLevelUp(int level) override;

    // Whether the hub follows an ad provider's events.
    bool FollowsAds() const { return ads_ != nullptr; }

    void Unload() override;

protected:
    void OnInit() override;

private:
    // Subscribes to the application's ad provider; false when there is none yet.
    bool FollowAds();
    // Runs `handle` on the main thread (at once when already there), never letting it throw.
    void OnAdEvent(std::function<void(AnalyticsHub&)> handle);
    // The same call on every submodule, in order; one that throws is logged and skipped.
    void ForEachSubmodule(const char* operation, const std::function<void(Core::IAnalyticsManager&)>& call);

    Core::IAdsManager* ads_ = nullptr;
    std::vector<Engine::Connection> adConnections_;
};

}  // namespace Brevanto::AnalyticsHub
