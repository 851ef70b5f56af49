#pragma once
// AdmobAdsManager: the ad-network module over the ads SDK (Engine::Ads). It keeps a small cache of
// loaded rewarded ads and one of interstitials, refills them after every show, retries failed
// loads after a delay, shows and hides the banner, and turns the SDK's callbacks into the events
// and promises of IAdsManager.
//
// The SDK may call back on a thread of its own. Every callback is handed to the main thread
// (the platform's main-thread queue) before it touches the module, so the caches, the loading
// slots and the reward flag are main-thread state and every event is raised on the main thread.
// A callback belongs to the ad object it was made for: a load that completes after its slot was
// given to a newer ad still lands in the cache, and the newer one is never taken for it.
//
// One rewarded and one interstitial show at a time: a second request while one shows answers at
// once (NotReady, or rejected).

#include <deque>
#include <memory>
#include <string>

#include "core/Module.h"
#include "core/interfaces/IAdsManager.h"
#include "integrations/ads/AdmobConfig.h"
#include "platform/ads/AdsSdk.h"
#include "promise/Promise.h"
#include "promise/StatefulEvent.h"

namespace Brevanto::AdmobAdsManager {

class AdmobAdsManager : public Core::Module, public Core::IAdsManager {
public:
    static constexpr const char* INTERSTITIAL_NOT_READY = "Interstitial not ready";
    static constexpr const char* NO_LOADING_WINDOW =
        "Cannot show rewarded with loading window. IWindowsManager or AdLoadingWindow not found";
    // The window the loading show opens, found by name (it lives in the interface toolkit).
    static constexpr const char* AD_LOADING_WINDOW_TYPE = "Brevanto.Utils.UI.AdLoadingWindow";

    explicit AdmobAdsManager(Core::ModuleConfigLink configLink);
    ~AdmobAdsManager() override;

    // The SDK this module talks to; AdsSdk::Current() unless one is given before start-up.
    void SetSdk(std::shared_ptr<Engine::Ads::IAdsSdk> sdk) { sdk_ = std::move(sdk); }

    std::shared_ptr<AdmobConfig> Config() const { return GetModuleConfig<AdmobConfig>(); }
    // androidTestConfig with useTestAds, else androidConfig.
    const AdmobConfig::AdsConfig& GetConfig() const;
    Engine::Ads::AdPosition GetBannerPosition() const;
    const AdmobConfig::AdsConfig& AndroidTestConfig() const { return androidTestConfig_; }

    // IAdsManager
    Core::IStatefulEvent<bool>& BannerShown() override { return bannerShown_; }
    Engine::Event<std::string>& OnRewardedShowStarted() override { return onRewardedShowStarted_; }
    Engine::Event<>& OnRewardedAdLoaded() override { return onRewardedAdLoaded_; }
    Engine::Event<std::string>& OnRewardedSuccessfully() override { return onRewardedSuccessfully_; }
    Engine::Event<std::string>& OnRewardedClosed() override { return onRewardedClosed_; }
    Engine::Event<std::string>& OnRewardedAttemptToShow() override { return onRewardedAttemptToShow_; }
    Engine::Event<>& OnRewardedAdRequested() override { return onRewardedAdRequested_; }
    Engine::Event<>& OnRewardedAdLoadingFailed() override { return onRewardedAdLoadingFailed_; }
    Engine::Event<Core::RewardedAdErrorArgs>& OnRewardedError() override { return onRewardedError_; }
    Engine::Event<>& OnInterstitialWatched() override { return onInterstitialWatched_; }
    // Raised when a banner is made or opened; this module's own.
    Engine::Event<>& OnBannerStateChanged() { return onBannerStateChanged_; }
    bool IsRewardedReady() override;
    void SetBannerShown(bool shown) override;
    Promises::IPromisePtr<Core::RewardedShowResult> ShowRewarded(std::string placementId) override;
    Promises::IPromisePtr<bool> ShowRewardedWithLoadingWindow(std::string placementId) override;
    Promises::IPromisePtr<> ShowInterstitial(std::string placementId) override;
    bool IsInterstitialReady() override;
    bool IsBannerEnabled() const override;

    // For tests and diagnostics.
    int ReadyRewardedCount() const { return static_cast<int>(readyRewardedAds_.size()); }
    int LoadedInterstitialCount() const { return static_cast<int>(loadedInterstitialAds_.size()); }
    bool RewardedLoadInFlight() const { return loadingRewardedAd_ != nullptr; }
    bool HasBanner() const { return banner_ != nullptr; }

    // From here on no SDK callback reaches the module: the modules it uses go away with the app.
    void Unload() override;

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    using RewardedAd = std::shared_ptr<Engine::Ads::IRewardedAd>;
    using InterstitialAd = std::shared_ptr<Engine::Ads::IInterstitialAd>;

    // `action` on the main thread, unless the module is gone by then. Safe from any thread.
    template <class F>
    auto OnMain(F action);

    void TryAddRewardedToCache();
    void OnRewardedLoaded(const RewardedAd& ad);
    void OnRewardedLoadFailed(const RewardedAd& ad, const Engine::Ads::AdError& error);
    void OnRewardedEarned(const RewardedAd& ad);
    void OnRewardedFailedToShow(const RewardedAd& ad, const Engine::Ads::AdError& error);
    void OnRewardedClosedByAd(const RewardedAd& ad);
    void TryResolveRewardedPromise(Core::RewardedShowResult result);

    void TryAddInterstitialToCache();
    void OnInterstitialLoaded(const InterstitialAd& ad);
    void OnInterstitialLoadFailed(const InterstitialAd& ad, const Engine::Ads::AdError& error);
    void OnInterstitialClosed(const InterstitialAd& ad);
    void OnInterstitialFailedToShow(const InterstitialAd& ad, const Engine::Ads::AdError& error);

    void TryInitBanner();
    void OnBannerFailed(const std::shared_ptr<Engine::Ads::IBannerView>& banner);
    void OnBannerOpening(const std::shared_ptr<Engine::Ads::IBannerView>& banner);

    // After `seconds` of real time on the main thread (at once without a timer).
    void After(float seconds, std::function<void()> action);
    void NextFrame(std::function<void()> action);
    void IgnoreNextPause();

    AdmobConfig::AdsConfig androidTestConfig_;
    AdmobConfig::AdsConfig iOSTestConfig_;
    std::shared_ptr<AdmobConfig> config_;
    std::shared_ptr<Engine::Ads::IAdsSdk> sdk_;

    Engine::Event<std::string> onRewardedShowStarted_;
    Engine::Event<std::string> onRewardedSuccessfully_;
    Engine::Event<> onRewardedAdLoaded_;
    Engine::Event<std::string> onRewardedClosed_;
    Engine::Event<> onBannerStateChanged_;
    Engine::Event<std::string> onRewardedAttemptToShow_;
    Engine::Event<> onRewardedAdRequested_;
    Engine::Event<> onRewardedAdLoadingFailed_;
    Engine::Event<Core::RewardedAdErrorArgs> onRewardedError_;
    Engine::Event<> onInterstitialWatched_;

    std::deque<RewardedAd> readyRewardedAds_;
    RewardedAd loadingRewardedAd_;
    InterstitialAd loadingInterstitialAd_;
    std::deque<InterstitialAd> loadedInterstitialAds_;
    Promises::PromisePtr<Core::RewardedShowResult> rewardedShowPromise_;
    Promises::PromisePtr<> interstitialPromise_;
    // The ads on screen; callbacks of any other ad do not settle a show.
    RewardedAd showingRewardedAd_;
    InterstitialAd showingInterstitialAd_;
    std::string currentPlacementId_;
    bool rewardEarned_ = false;
    Core::StatefulEvent<bool> bannerShown_{false};
    std::shared_ptr<Engine::Ads::IBannerView> banner_;

    std::shared_ptr<AdmobAdsManager*> self_;
};

}  // namespace Brevanto::AdmobAdsManager
