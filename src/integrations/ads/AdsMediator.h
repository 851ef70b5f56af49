#pragma once
// AdsMediator: the IAdsManager that the manifest's `ads` link names. At its start-up it creates
// the ad-network modules of its configuration, one after another, and from then on hands each
// call to the first of them that can serve it; their events are relayed as its own.
//
// A listed module that cannot be created or fails its start-up is logged and skipped, so the
// later ones still start and the mediator's own start-up always ends.

#include <memory>
#include <vector>

#include "core/Module.h"
#include "core/interfaces/IAdsManager.h"
#include "integrations/ads/AdsMediatorConfig.h"
#include "platform/engine/Connection.h"
#include "promise/Promise.h"
#include "promise/StatefulEvent.h"

namespace Brevanto::AdsMediator {

class AdsMediator : public Core::Module, public Core::IAdsManager {
public:
    explicit AdsMediator(Core::ModuleConfigLink configLink);
    ~AdsMediator() override;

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
    bool IsRewardedReady() override;
    void SetBannerShown(bool shown) override;
    Promises::IPromisePtr<Core::RewardedShowResult> ShowRewarded(std::string placementId) override;
    Promises::IPromisePtr<bool> ShowRewardedWithLoadingWindow(std::string placementId) override;
    Promises::IPromisePtr<> ShowInterstitial(std::string placementId) override;
    bool IsInterstitialReady() override;
    bool IsBannerEnabled() const override;

    // The started ad-network modules, in order of preference.
    const std::vector<Core::IAdsManager*>& Managers() const { return managers_; }

    // Stops relaying: its modules go away with the app.
    void Unload() override;

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    void CreateNext(std::size_t index);
    void Adopt(Core::IAdsManager& manager);
    void OnManagerBannerShown(bool shown) { bannerShown_.SetValue(shown); }
    Core::IAdsManager* FirstReadyRewarded();

    Engine::Event<std::string> onRewardedShowStarted_;
    Engine::Event<> onRewardedAdLoaded_;
    Engine::Event<std::string> onRewardedSuccessfully_;
    Engine::Event<std::string> onRewardedClosed_;
    Engine::Event<std::string> onRewardedAttemptToShow_;
    Engine::Event<> onRewardedAdRequested_;
    Engine::Event<> onRewardedAdLoadingFailed_;
    Engine::Event<Core::RewardedAdErrorArgs> onRewardedError_;
    Engine::Event<> onInterstitialWatched_;
    std::shared_ptr<AdsMediatorConfig> config_;
    Core::StatefulEvent<bool> bannerShown_{false};
    std::vector<Core::IAdsManager*> managers_;
    std::vector<Engine::Connection> relays_;
    Promises::PromisePtr<> startUp_;
    std::shared_ptr<AdsMediator*> self_;
};

}  // namespace Brevanto::AdsMediator
