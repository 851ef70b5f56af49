#pragma once
// The mobile ads SDK as the ad module uses it: initialisation; rewarded and interstitial ads made
// for an ad-unit id, loaded with a default request and shown once; banner views made at a
// position, loaded, shown, hidden and destroyed. Every callback may arrive on a thread of the
// SDK's own (never under a lock of the caller's); a caller moves the work it needs to the main
// thread. Every other call is made on the main thread.
//
// AdsSdk::Current() is the SDK of the process: the desktop ad network unless one was set.

#include <functional>
#include <memory>
#include <string>

namespace Engine::Ads {

// A failed load or show: the network's code and its message text.
struct AdError {
    int code = 0;
    std::string message;
};

// The codes the network reports.
namespace AdErrorCode {
inline constexpr int INTERNAL_ERROR = 0;
inline constexpr int INVALID_REQUEST = 1;
inline constexpr int NETWORK_ERROR = 2;
inline constexpr int NO_FILL = 3;
// A show of an ad that is not loaded, already shown, or while another full-screen ad plays.
inline constexpr int NOT_READY = 4;
}  // namespace AdErrorCode

// The default request; no targeting.
struct AdRequest {};

enum class AdPosition { Top, Bottom };
enum class AdSize { SmartBanner };

struct RewardedAdCallbacks {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> userEarnedReward;
    std::function<void()> closed;
};

struct InterstitialAdCallbacks {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> closed;
};

struct BannerCallbacks {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    // The player opened the banner's ad.
    std::function<void()> opening;
};

// Callbacks are set before the load; a full-screen ad is shown at most once.
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual const std::string& AdUnitId() const = 0;
    virtual void SetCallbacks(RewardedAdCallbacks callbacks) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    // Loaded and not yet shown. Safe from any thread.
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual const std::string& AdUnitId() const = 0;
    virtual void SetCallbacks(InterstitialAdCallbacks callbacks) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// A loaded banner is visible until hidden.
class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual const std::string& AdUnitId() const = 0;
    virtual AdPosition Position() const = 0;
    virtual void SetCallbacks(BannerCallbacks callbacks) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // No callback arrives after this.
    virtual void Destroy() = 0;
};

class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;
    // `done` runs once the network's adapters are ready (on the SDK's thread).
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<IInterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                          AdPosition position) = 0;
};

namespace AdsSdk {
// The process's SDK; the desktop ad network (settings from the data folder and the environment)
// is made on first use. Main thread.
std::shared_ptr<IAdsSdk> Current();
// Replaces it (tests, or an app that configures the network itself); null goes back to the
// default on next use.
void SetCurrent(std::shared_ptr<IAdsSdk> sdk);
}  // namespace AdsSdk

}  // namespace Engine::Ads
