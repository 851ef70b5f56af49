/*
 * Loads ads ahead of time, shows them one at a time per kind, and settles the caller's promise
 * from the SDK's callbacks. A TryAdd method creates an ad, puts it in the loading slot and starts
 * the load; a successful load moves it to the ready queue, and a show takes it from the front into
 * the showing slot. Callbacks pass through OnMain and are matched against those slots, so an ad
 * that is not on screen cannot end a show. GetInitPromise has to run before loads or shows,
 * because it fills in the config and SDK they rely on. Delayed work shares the self_ cell with the
 * callbacks, and emptying that cell cuts off both.
 */
#include "integrations/ads/AdmobAdsManager.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/IApp.h"
#include "core/IBoot.h"
#include "core/interfaces/AdLoadingWindowArgs.h"
#include "core/interfaces/ITimer.h"
#include "core/interfaces/IWindowWithArgsAndResult.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/device/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/log/Log.h"
#include "platform/reflect/Registry.h"
#include "promise/ExceptionMessage.h"

namespace Brevanto::AdmobAdsManager {
namespace {

using Core::RewardedShowResult;
using Engine::Ads::AdError;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// In the editor no ads are loaded at start-up, and a rewarded show succeeds at once.
bool InEditor() {
    return Engine::Device::Application::IsEditor();
}

// All three ids are plain strings, so a swapped argument would still compile; the order is
// rewarded, interstitial, banner.
AdmobConfig::AdsConfig SampleUnits(std::string rewarded, std::string interstitial, std::string banner) {
    AdmobConfig::AdsConfig units;
    units.rewardedAdUnitId = std::move(rewarded);
    units.interstitialUnitId = std::move(interstitial);
    units.bannerUnitId = std::move(banner);
    units.bannerPosition = Core::AdBannerPosition::Bottom;
    return units;
}

}  // namespace

// Wraps `action` for use as an SDK callback. The return type is deduced, so this definition has to
// stand above its uses in this file.
template <class F>
auto AdmobAdsManager::OnMain(F action) {
    // Holds only a weak link to the self_ cell, so a callback kept by the SDK does not keep the
    // cell alive after the module is gone.
    return [self = std::weak_ptr<AdmobAdsManager*>(self_), action = std::move(action)](auto&&... args) {
        // The arguments are captured by value because the posted call runs after the SDK's own
        // call may have returned.
        Engine::MainThread::Post([self, action, args...]() mutable {
            // Checked on the main thread at the moment of running: the lock fails once the module
            // is destroyed, and the pointer inside is null once it is unloaded.
            const auto alive = self.lock();
            if (alive && *alive != nullptr) action(**alive, args...);
        });
    };
}

AdmobAdsManager::AdmobAdsManager(Core::ModuleConfigLink configLink)
    : Core::Module(std::move(configLink)),
      androidTestConfig_(SampleUnits("ca-app-pub-3940256099942544/5224354917",
                                     "ca-app-pub-3940256099942544/1033173712",
                                     "ca-app-pub-3940256099942544/6300978111")),
      iOSTestConfig_(SampleUnits("ca-app-pub-3940256099942544/1712485313",
                                 "ca-app-pub-3940256099942544/4411468910",
                                 "ca-app-pub-3940256099942544/2934735716")),
      self_(std::make_shared<AdmobAdsManager*>(this)) {}

// The cell is emptied first, so handlers that run during the Resolve and Reject below, such as the
// logging one added in ShowRewarded, find no module and do nothing.
AdmobAdsManager::~AdmobAdsManager() {
    *self_ = nullptr;
    if (banner_) banner_->Destroy();
    // A show still open answers rather than hanging its caller.
    if (rewardedShowPromise_ && rewardedShowPromise_->CurrentState() == Promises::PromiseState::Pending)
        rewardedShowPromise_->Resolve(RewardedShowResult::Error);
    if (interstitialPromise_ && interstitialPromise_->CurrentState() == Promises::PromiseState::Pending)
        interstitialPromise_->Reject(
            std::make_exception_ptr(std::runtime_error("The ad module was unloaded")));
}

// Empties the cell that OnMain, After and NextFrame check, so work already queued or timed is
// dropped as well. A show still open at this point is settled by the destructor.
void AdmobAdsManager::Unload() {
    *self_ = nullptr;
}

const AdmobConfig::AdsConfig& AdmobAdsManager::GetConfig() const {
    static const AdmobConfig::AdsConfig none;
    // Until GetInitPromise has set config_, the test units are the answer, as they are with
    // useTestAds.
    if (!config_ || config_->useTestAds) return androidTestConfig_;
    return config_ ? config_->androidConfig : none;
}

// Any configured value other than Top gives Bottom.
Engine::Ads::AdPosition AdmobAdsManager::GetBannerPosition() const {
    return GetConfig().bannerPosition == Core::AdBannerPosition::Top ? Engine::Ads::AdPosition::Top
                                                                     : Engine::Ads::AdPosition::Bottom;
}

Promises::IPromisePtr<> AdmobAdsManager::GetInitPromise() {
    config_ = GetModuleConfig<AdmobConfig>();
    // A default config stands in for an absent one, so the load and retry code can read config_
    // without checking it.
    if (!config_) config_ = std::make_shared<AdmobConfig>();
    // An SDK given through SetSdk earlier is kept.
    if (!sdk_) sdk_ = Engine::Ads::AdsSdk::Current();
    if (!InEditor() && sdk_) {
        // The first loads start right after this call and do not wait for its callback, which only
        // logs.
        sdk_->Initialize(OnMain([](AdmobAdsManager& self) { self.Log("Admob adapters fully initialized"); }));
        TryAddRewardedToCache();
        TryAddInterstitialToCache();
    }
    // Start-up does not wait for an ad to load; the promise returned is the base module's own.
    return Core::Module::GetInitPromise();
}

// ---- timing ----

void AdmobAdsManager::After(float seconds, std::function<void()> action) {
    Core::ITimer* timer = App() != nullptr ? App()->GetModule<Core::ITimer>() : nullptr;
    if (timer == nullptr) {
        // Without a timer the action runs before After returns, so callers must have their state
        // in order before calling.
        action();
        return;
    }
    timer->WaitForUnscaled(seconds)->Done(
        [self = std::weak_ptr<AdmobAdsManager*>(self_), action = std::move(action)] {
            const auto alive = self.lock();
            if (alive && *alive != nullptr) action();
        });
}

// Follows the same rules as After, including the immediate run when there is no timer.
void AdmobAdsManager::NextFrame(std::function<void()> action) {
    Core::ITimer* timer = App() != nullptr ? App()->GetModule<Core::ITimer>() : nullptr;
    if (timer == nullptr) {
        action();
        return;
    }
    timer->WaitForNextFrame()->Done(
        [self = std::weak_ptr<AdmobAdsManager*>(self_), action = std::move(action)] {
            const auto alive = self.lock();
            if (alive && *alive != nullptr) action();
        });
}

// Called ahead of Show, since a full-screen ad can pause the app and that pause should not be
// taken for the player leaving.
void AdmobAdsManager::IgnoreNextPause() {
    if (Core::IBoot* boot = App() != nullptr ? App()->Boot() : nullptr) boot->IgnoreNextPauseEvent();
}

// ---- rewarded ----

bool AdmobAdsManager::IsRewardedReady() {
    if (InEditor()) return true;
    return !readyRewardedAds_.empty();
}

void AdmobAdsManager::TryAddRewardedToCache() {
    // Only ads that are ready count towards the limit, not the one loading. With a cache size of
    // 2, the first load lands (1 ready) and starts a second; that one lands (2 ready) and the next
    // call returns here.
    if (!sdk_ || static_cast<int>(readyRewardedAds_.size()) >= config_->rewardedCacheSize) return;
    RewardedAd ad = sdk_->CreateRewardedAd(GetConfig().rewardedAdUnitId);
    if (!ad) return;
    // A load still in flight is not cancelled: it lands in the cache through its own callback.
    loadingRewardedAd_ = ad;
    // The callbacks are handed to the ad itself, so a strong pointer in them would make the ad own
    // itself and never be freed.
    const std::weak_ptr<Engine::Ads::IRewardedAd> weak = ad;
    // Turns a member function into a callback that gets its ad as first argument, and drops the
    // call if that ad no longer exists.
    auto withAd = [weak](auto member) {
        return [weak, member](AdmobAdsManager& self, auto&&... args) {
            if (RewardedAd alive = weak.lock()) (self.*member)(alive, args...);
        };
    };
    Engine::Ads::RewardedAdCallbacks callbacks;
    callbacks.loaded = OnMain(withAd(&AdmobAdsManager::OnRewardedLoaded));
    callbacks.failedToLoad = OnMain(withAd(&AdmobAdsManager::OnRewardedLoadFailed));
    callbacks.opening = OnMain([](AdmobAdsManager& self) { self.Log("Rewarded ad is opening..."); });
    callbacks.failedToShow = OnMain(withAd(&AdmobAdsManager::OnRewardedFailedToShow));
    callbacks.userEarnedReward = OnMain(withAd(&AdmobAdsManager::OnRewardedEarned));
    callbacks.closed = OnMain(withAd(&AdmobAdsManager::OnRewardedClosedByAd));
    ad->SetCallbacks(std::move(callbacks));
    ad->LoadAd(Engine::Ads::AdRequest{});
    onRewardedAdRequested_.Raise();
    Log("Adding rewarded ad to the cache... Current ready ads amount: " +
        std::to_string(readyRewardedAds_.size()));
}

void AdmobAdsManager::OnRewardedLoaded(const RewardedAd& ad) {
    // An ad that lost its slot leaves the newer ad's slot untouched.
    if (ad == loadingRewardedAd_) loadingRewardedAd_ = nullptr;
    // An ad whose slot was given to a newer one still counts, up to the cache's size.
    if (static_cast<int>(readyRewardedAds_.size()) < config_->rewardedCacheSize)
        readyRewardedAds_.push_back(ad);
    // The next load, unless a newer one is already in flight.
    if (loadingRewardedAd_ == nullptr) TryAddRewardedToCache();
    // Raised even if the cache was full and the ad was not kept. When another load was started
    // above, its requested event comes before this one.
    onRewardedAdLoaded_.Raise();
}

void AdmobAdsManager::OnRewardedLoadFailed(const RewardedAd& ad, const AdError& error) {
    // Only the ad holding the slot schedules a retry; the failure of a replaced ad is just
    // reported.
    if (ad == loadingRewardedAd_) {
        // Has to be cleared before After: the action below retries only if the slot is empty, and
        // without a timer it runs at once.
        loadingRewardedAd_ = nullptr;
        After(config_->loadDelayAfterLoadingFailure, [this] {
            if (loadingRewardedAd_ == nullptr) TryAddRewardedToCache();
        });
    }
    Log("Admob Ads Manager: Rewarded ad failed to load: " + error.message);
    // A load has no placement of its own, so this carries the latest show's, which is empty before
    // the first show.
    onRewardedError_.Raise(Core::RewardedAdErrorArgs{currentPlacementId_, "failed_to_load", error.message});
    onRewardedAdLoadingFailed_.Raise();
}

Promises::IPromisePtr<RewardedShowResult> AdmobAdsManager::ShowRewarded(std::string placementId) {
    // Raised for every request, including those refused below.
    onRewardedAttemptToShow_.Raise(placementId);
    if (InEditor()) {
        // The editor raises success without the started and closed events of a real show.
        onRewardedSuccessfully_.Raise(placementId);
        return Promises::Promise<RewardedShowResult>::Resolved(RewardedShowResult::Success);
    }
    // One show at a time: the one on screen keeps its promise.
    if (rewardedShowPromise_)
        return Promises::Promise<RewardedShowResult>::Resolved(RewardedShowResult::NotReady);
    if (!IsRewardedReady()) {
        // The caller is told NotReady now; this load is for a later attempt.
        TryAddRewardedToCache();
        return Promises::Promise<RewardedShowResult>::Resolved(RewardedShowResult::NotReady);
    }
    // Set only once the request is accepted, so a refused one does not change the placement that
    // the running show's events report.
    currentPlacementId_ = placementId;
    auto promise = Promises::Promise<RewardedShowResult>::Create();
    rewardedShowPromise_ = promise;
    promise->Done([self = std::weak_ptr<AdmobAdsManager*>(self_)](const RewardedShowResult& result) {
        const auto alive = self.lock();
        if (alive && *alive != nullptr)
            (*alive)->Log(std::string("Rewarded ad resolved. Reward earned: ") +
                          Core::RewardedShowResultName(result));
    });
    // Clears the previous show's reward before this ad can report its own.
    rewardEarned_ = false;
    onRewardedShowStarted_.Raise(currentPlacementId_);

    RewardedAd ad = std::move(readyRewardedAds_.front());
    readyRewardedAds_.pop_front();
    try {
        if (ad->IsLoaded()) {
            // Set before Show, because the callbacks ignore any ad that is not in this slot.
            showingRewardedAd_ = ad;
            IgnoreNextPause();
            ad->Show();
            Log("Admob Ads Manager: Showing rewarded from cache. Remaining ready ads amount: " +
                std::to_string(readyRewardedAds_.size()));
            // The show has freed a place in the cache, so a replacement starts loading while the
            // ad is on screen.
            TryAddRewardedToCache();
        } else {
            // The ad is no longer usable and is dropped; the promise answers NotReady a frame
            // later, and the cache is refilled then.
            TryResolveRewardedPromise(RewardedShowResult::NotReady);
        }
    } catch (const std::exception& error) {
        Log(std::string("Error while trying to show rewarded ad. ") + error.what());
        // Callbacks that still arrive from this ad are ignored from here on.
        showingRewardedAd_ = nullptr;
        TryResolveRewardedPromise(RewardedShowResult::Error);
        TryAddRewardedToCache();
    }
    return promise;
}

// Only notes the reward. The promise is settled when the ad closes or fails to show.
void AdmobAdsManager::OnRewardedEarned(const RewardedAd& ad) {
    if (ad != showingRewardedAd_) return;
    Log("Reward earned...");
    rewardEarned_ = true;
}

void AdmobAdsManager::OnRewardedFailedToShow(const RewardedAd& ad, const AdError& error) {
    if (ad != showingRewardedAd_) return;
    Log("Rewarded ad failed to show! " + error.message);
    showingRewardedAd_ = nullptr;
    TryResolveRewardedPromise(RewardedShowResult::Error);
    onRewardedError_.Raise(Core::RewardedAdErrorArgs{currentPlacementId_, "failed_showing", error.message});
}

void AdmobAdsManager::OnRewardedClosedByAd(const RewardedAd& ad) {
    if (ad != showingRewardedAd_) return;
    showingRewardedAd_ = nullptr;
    Log(std::string("Reward ad closed. Reward earned: ") + TrueFalse(rewardEarned_));
    // With a timer the answer comes two frames after the close: one here and one in
    // TryResolveRewardedPromise. Until then rewardedShowPromise_ is still set, so a new show is
    // refused.
    NextFrame([this] {
        if (!rewardedShowPromise_) Log("Reward ad closed, but promise is null!");
        TryResolveRewardedPromise(rewardEarned_ ? RewardedShowResult::Success : RewardedShowResult::Canceled);
    });
}

// Ends the current show on the next frame. If it is called twice for one show, the first call to
// run settles it and the second finds no promise.
void AdmobAdsManager::TryResolveRewardedPromise(RewardedShowResult result) {
    NextFrame([this, result] {
        if (!rewardedShowPromise_) return;
        // Taken out of the member before Resolve, so a handler may call ShowRewarded again without
        // being refused.
        Promises::PromisePtr<RewardedShowResult> promise = std::move(rewardedShowPromise_);
        rewardedShowPromise_ = nullptr;
        // Read before Resolve, because a handler that starts another show resets the flag.
        const bool earned = rewardEarned_;
        // An earned reward outranks the result passed in: a show that reported its reward and then
        // failed with Error still answers Success.
        promise->Resolve(earned ? RewardedShowResult::Success : result);
        onRewardedClosed_.Raise(currentPlacementId_);
        TryAddRewardedToCache();
        // Listeners hear the closed event first, then this one.
        if (earned) onRewardedSuccessfully_.Raise(currentPlacementId_);
    });
}

Promises::IPromisePtr<bool> AdmobAdsManager::ShowRewardedWithLoadingWindow(std::string placementId) {
    Core::IWindowsManager* windows = App() != nullptr ? App()->GetModule<Core::IWindowsManager>() : nullptr;
    using LoadingWindow = Core::IWindowWithArgsAndResult<Core::AdLoadingWindowArgs, bool>;
    LoadingWindow* window = nullptr;
    if (windows != nullptr) {
        // The window is looked up by its reflected name, so this code needs no include of its
        // class. An unknown name or a window of another shape leaves `window` null.
        if (const auto* type = Engine::Reflect::Registry::Global().FindByFullName(AD_LOADING_WINDOW_TYPE))
            window = dynamic_cast<LoadingWindow*>(windows->FindWindow(type->CppType()));
    }
    auto answer = Promises::Promise<bool>::Create();
    if (window == nullptr) {
        Engine::Log::Message(NO_LOADING_WINDOW);
        // Without the window the ad is shown directly. Only Success gives true; NotReady, Canceled
        // and Error all give false.
        ShowRewarded(std::move(placementId))->Done([answer](const RewardedShowResult& result) {
            answer->Resolve(result == RewardedShowResult::Success);
        });
        return answer;
    }
    Core::AdLoadingWindowArgs args;
    args.placementId = std::move(placementId);
    args.adsManager = this;
    // Asked for before Result is read, so this call waits on its own showing and not on an earlier
    // one.
    window->CreateNewResultPromise();
    window->SetArgs(std::move(args));
    Promises::IPromisePtr<bool> result = window->Result();
    windows->ShowWindow(window);
    // The caller hears true or false, never a rejection (a window replaced or destroyed).
    result->Done([answer](const bool& watched) { answer->Resolve(watched); });
    result->Catch([answer](const std::exception_ptr&) { answer->Resolve(false); });
    return answer;
}

// ---- interstitial ----

bool AdmobAdsManager::IsInterstitialReady() {
    // There is no editor shortcut as in IsRewardedReady; with no loads started there, this stays
    // false.
    return !loadedInterstitialAds_.empty();
}

void AdmobAdsManager::TryAddInterstitialToCache() {
    if (!sdk_ || static_cast<int>(loadedInterstitialAds_.size()) >= config_->interstitialCacheSize) return;
    InterstitialAd ad = sdk_->CreateInterstitialAd(GetConfig().interstitialUnitId);
    if (!ad) return;
    loadingInterstitialAd_ = ad;
    // Weak for the same reason as on the rewarded side: the ad holds these callbacks.
    const std::weak_ptr<Engine::Ads::IInterstitialAd> weak = ad;
    auto withAd = [weak](auto member) {
        return [weak, member](AdmobAdsManager& self, auto&&... args) {
            if (InterstitialAd alive = weak.lock()) (self.*member)(alive, args...);
        };
    };
    Engine::Ads::InterstitialAdCallbacks callbacks;
    callbacks.loaded = OnMain(withAd(&AdmobAdsManager::OnInterstitialLoaded));
    callbacks.closed = OnMain(withAd(&AdmobAdsManager::OnInterstitialClosed));
    callbacks.failedToLoad = OnMain(withAd(&AdmobAdsManager::OnInterstitialLoadFailed));
    callbacks.failedToShow = OnMain(withAd(&AdmobAdsManager::OnInterstitialFailedToShow));
    ad->SetCallbacks(std::move(callbacks));
    ad->LoadAd(Engine::Ads::AdRequest{});
    Log("Admob Ads Manager: Adding interstitial ad to the cache... Current cache size: " +
        std::to_string(loadedInterstitialAds_.size()));
}

// Unlike the rewarded counterpart, a finished load does not start the next one; further loads come
// from shows, closes and retries.
void AdmobAdsManager::OnInterstitialLoaded(const InterstitialAd& ad) {
    if (ad == loadingInterstitialAd_) loadingInterstitialAd_ = nullptr;
    if (static_cast<int>(loadedInterstitialAds_.size()) < config_->interstitialCacheSize)
        loadedInterstitialAds_.push_back(ad);
    Log("Admob Ads Manager: Loaded interstitial. Cache size: " +
        std::to_string(loadedInterstitialAds_.size()));
}

void AdmobAdsManager::OnInterstitialLoadFailed(const InterstitialAd& ad, const AdError& error) {
    Log("Admob Ads Manager: Failed to load interstitial ad: " + error.message);
    // The failed ad keeps the slot during the delay, and the retry recognises it by that.
    if (ad != loadingInterstitialAd_) return;
    After(config_->loadDelayAfterLoadingFailure,
          [this, weak = std::weak_ptr<Engine::Ads::IInterstitialAd>(ad)] {
              // Retried unless a newer load has taken the slot meanwhile.
              if (loadingInterstitialAd_ == nullptr || loadingInterstitialAd_ == weak.lock()) {
                  loadingInterstitialAd_ = nullptr;
                  TryAddInterstitialToCache();
              }
          });
}

void AdmobAdsManager::OnInterstitialClosed(const InterstitialAd& ad) {
    if (ad != showingInterstitialAd_) return;
    showingInterstitialAd_ = nullptr;
    // interstitialPromise_ stays set for this frame, so another show is refused until the promise
    // has been settled.
    NextFrame([this] {
        if (interstitialPromise_) {
            // Moved out first, so a handler may start the next interstitial from within Resolve.
            Promises::PromisePtr<> promise = std::move(interstitialPromise_);
            interstitialPromise_ = nullptr;
            promise->Resolve();
        }
        onInterstitialWatched_.Raise();
        TryAddInterstitialToCache();
    });
}

void AdmobAdsManager::OnInterstitialFailedToShow(const InterstitialAd& ad, const AdError& error) {
    if (ad != showingInterstitialAd_) return;
    // Settled at once, without the frame's wait of a normal close, and the watched event is not
    // raised.
    showingInterstitialAd_ = nullptr;
    Engine::Log::Warning("Interstitial failed to show: " + error.message);
    // Its caller hears it rather than waiting for a close that never comes.
    if (interstitialPromise_) {
        Promises::PromisePtr<> promise = std::move(interstitialPromise_);
        interstitialPromise_ = nullptr;
        promise->Reject(std::make_exception_ptr(std::runtime_error(error.message)));
    }
    TryAddInterstitialToCache();
}

Promises::IPromisePtr<> AdmobAdsManager::ShowInterstitial(std::string /*placementId*/) {
    auto notReady = [] {
        return Promises::Promise<>::Rejected(
            std::make_exception_ptr(std::runtime_error(INTERSTITIAL_NOT_READY)));
    };
    // A promise that is still set means an earlier show has not been settled yet.
    if (!IsInterstitialReady() || interstitialPromise_) return notReady();
    try {
        IgnoreNextPause();
        InterstitialAd ad = std::move(loadedInterstitialAds_.front());
        loadedInterstitialAds_.pop_front();
        // An ad can expire while it waits in the cache, so having loaded once is not enough. It is
        // dropped and a replacement requested.
        if (!ad->IsLoaded()) {
            Engine::Log::Message("interstitial not yet loaded!");
            TryAddInterstitialToCache();
            return notReady();
        }
        auto promise = Promises::Promise<>::Create();
        // Both members are set before Show, so a close or failure finds the show it belongs to.
        interstitialPromise_ = promise;
        showingInterstitialAd_ = ad;
        ad->Show();
        TryAddInterstitialToCache();
        return promise;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        Engine::Log::Exception(error);
        // Cleared so that the next request is not refused on account of this one. The caller gets
        // the same exception through the rejected promise.
        interstitialPromise_ = nullptr;
        showingInterstitialAd_ = nullptr;
        TryAddInterstitialToCache();
        return Promises::Promise<>::Rejected(error);
    }
}

// ---- banner ----

bool AdmobAdsManager::IsBannerEnabled() const {
    // Before GetInitPromise has run, the module's config is asked directly; with none there, the
    // banner counts as disabled.
    const std::shared_ptr<AdmobConfig> config = config_ ? config_ : GetModuleConfig<AdmobConfig>();
    return config && config->showBanner;
}

void AdmobAdsManager::SetBannerShown(bool shown) {
    // Recorded even if no banner can be made now, because OnBannerOpening reads it to decide
    // whether to show the banner.
    bannerShown_.SetValue(shown);
    if (shown) {
        if (banner_)
            banner_->Show();
        else
            TryInitBanner();
    } else if (banner_) {
        // The banner is kept while hidden, so showing it again needs no new load.
        banner_->Hide();
    }
}

void AdmobAdsManager::TryInitBanner() {
    if (!IsBannerEnabled() || !sdk_) return;
    // A retry replaces the failed banner, which has to be taken down before its pointer is
    // overwritten.
    if (banner_) banner_->Destroy();
    banner_ = sdk_->CreateBannerView(GetConfig().bannerUnitId, Engine::Ads::AdSize::SmartBanner,
                                     GetBannerPosition());
    if (!banner_) return;
    const std::weak_ptr<Engine::Ads::IBannerView> weak = banner_;
    Engine::Ads::BannerCallbacks callbacks;
    callbacks.failedToLoad = OnMain([weak](AdmobAdsManager& self, const AdError&) {
        if (auto banner = weak.lock()) self.OnBannerFailed(banner);
    });
    callbacks.opening = OnMain([weak](AdmobAdsManager& self) {
        if (auto banner = weak.lock()) self.OnBannerOpening(banner);
    });
    banner_->SetCallbacks(std::move(callbacks));
    banner_->LoadAd(Engine::Ads::AdRequest{});
    // Announces that the banner was made; its ad has only been requested at this point.
    onBannerStateChanged_.Raise();
}

void AdmobAdsManager::OnBannerFailed(const std::shared_ptr<Engine::Ads::IBannerView>& banner) {
    if (banner != banner_) return;
    After(3.0f, [this, weak = std::weak_ptr<Engine::Ads::IBannerView>(banner)] {
        // If another banner was made during the three seconds, the pointers differ and this retry
        // is dropped.
        if (weak.lock() == banner_) TryInitBanner();
    });
}

void AdmobAdsManager::OnBannerOpening(const std::shared_ptr<Engine::Ads::IBannerView>& banner) {
    if (banner != banner_) return;
    onBannerStateChanged_.Raise();
    // Applies the latest wish to the opened banner through SetBannerShown, which calls Show on it.
    if (bannerShown_.Value()) SetBannerShown(true);
}

}  // namespace Brevanto::AdmobAdsManager
