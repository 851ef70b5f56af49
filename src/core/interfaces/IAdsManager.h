#pragma once
// Rewarded, interstitial and banner ads. Every event that carries a text carries the placement
// id.

#include <string>

#include "core/IModule.h"
#include "core/interfaces/RewardedAdErrorArgs.h"
#include "core/interfaces/RewardedShowResult.h"
#include "platform/engine/Event.h"
#include "promise/IPromise.h"
#include "promise/IStatefulEvent.h"

namespace Brevanto::Core {

class IAdsManager : public virtual IModule {
public:
    virtual IStatefulEvent<bool>& BannerShown() = 0;
    virtual Engine::Event<std::string>& OnRewardedShowStarted() = 0;
    virtual Engine::Event<>& OnRewardedAdLoaded() = 0;
    virtual Engine::Event<std::string>& OnRewardedSuccessfully() = 0;
    virtual Engine::Event<std::string>& OnRewardedClosed() = 0;
    virtual Engine::Event<std::string>& OnRewardedAttemptToShow() = 0;
    virtual Engine::Event<>& OnRewardedAdRequested() = 0;
    virtual Engine::Event<>& OnRewardedAdLoadingFailed() = 0;
    virtual Engine::Event<RewardedAdErrorArgs>& OnRewardedError() = 0;
    virtual Engine::Event<>& OnInterstitialWatched() = 0;
    virtual bool IsRewardedReady() = 0;
    virtual void SetBannerShown(bool shown) = 0;
    virtual Promises::IPromisePtr<RewardedShowResult> ShowRewarded(std::string placementId) = 0;
    virtual Promises::IPromisePtr<bool> ShowRewardedWithLoadingWindow(std::string placementId) = 0;
    virtual Promises::IPromisePtr<> ShowInterstitial(std::string placementId) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool IsBannerEnabled() const = 0;
};

}  // namespace Brevanto::Core
