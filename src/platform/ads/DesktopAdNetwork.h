#pragma once
// DesktopAdNetwork: the ads SDK of a desktop build. No real ad network is connected: every ad is
// a generated test creative. Loads are answered on the network's own thread after the set delay
// (or fail as the settings say); a shown rewarded or interstitial ad is a full-screen overlay in
// the game's window with a countdown and a close button, and a rewarded ad earns its reward only
// when its countdown has run; a banner is a strip at the top or bottom of the screen. The show
// callbacks too arrive on the network's thread, as a phone SDK's do.
//
// One full-screen ad plays at a time. The overlay lives on the main thread and plays in real
// (unscaled) time, so without a window the autoplay setting decides its end.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ads/AdsSdk.h"
#include "platform/ads/DesktopAdSettings.h"
#include "platform/engine/WeakHandle.h"

namespace Engine::Ads {

class AdOverlay;
class BannerStrip;

class DesktopAdNetwork : public IAdsSdk, public std::enable_shared_from_this<DesktopAdNetwork> {
public:
    explicit DesktopAdNetwork(DesktopAdSettings settings = {});
    ~DesktopAdNetwork() override;
    DesktopAdNetwork(const DesktopAdNetwork&) = delete;
    DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

    // The network AdsSdk::Current() makes: the data folder's settings and the environment, with
    // autoplay off when a player can click (SetInteractive), and the warnings logged.
    static std::shared_ptr<DesktopAdNetwork> CreateDefault();
    // Whether a player sees the window; set by the app before the first ad. Default false.
    static void SetInteractive(bool interactive);
    static bool Interactive();

    // Main thread; a change applies to loads and shows made after it.
    const DesktopAdSettings& Settings() const { return settings_; }
    void SetSettings(DesktopAdSettings settings) { settings_ = std::move(settings); }

    void Initialize(std::function<void()> done) override;
    std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    std::shared_ptr<IInterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::shared_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                  AdPosition position) override;

    // The full-screen ad on screen, or null. Main thread.
    AdOverlay* Overlay() const { return overlay_.Get(); }
    // The visible banner strip, or null. Main thread.
    BannerStrip* Banner() const;

    // Runs `action` on the network's thread after `delaySeconds` of real time.
    void Dispatch(double delaySeconds, std::function<void()> action);

    // Internal: the overlay the network shows (main thread).
    void SetOverlay(AdOverlay* overlay);
    void SetBanner(BannerStrip* banner);

private:
    using Clock = std::chrono::steady_clock;
    void Run();

    DesktopAdSettings settings_;
    WeakHandle<AdOverlay> overlay_;
    WeakHandle<BannerStrip> banner_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace Engine::Ads
