/*
 * Plays the part of an ads SDK on the desktop, with test ads and adjustable outcomes. Loads and
 * shows read the settings, then queue their answers through Dispatch; a single worker thread takes
 * them from the queue when due and runs the callbacks. No callback therefore runs inside the call
 * that caused it. The overlay and the banner strip are scene objects and stay on the main thread.
 * Ads refer to the network weakly, so after its end loads and shows quietly do nothing.
 */
#include "platform/ads/DesktopAdNetwork.h"

#include <atomic>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/ads/AdOverlay.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/MainThread.h"
#include "platform/log/Log.h"

namespace Engine::Ads {
namespace {

// Process-wide and false until set, so ads play by themselves unless the app announces a player.
std::atomic<bool> interactiveFlag{false};

// Callbacks under a lock: set on the main thread, copied and run on the network's thread.
template <class C>
class CallbackBox {
public:
    void Set(C callbacks) {
        std::lock_guard lock(mutex_);
        callbacks_ = std::move(callbacks);
    }
    // Returns a copy, so the lock is free again before a callback runs and the callback may itself
    // call Set.
    C Get() const {
        std::lock_guard lock(mutex_);
        return callbacks_;
    }

private:
    mutable std::mutex mutex_;
    C callbacks_;
};

// What a load answers under the settings of the moment of the request.
std::optional<AdError> LoadOutcome(const DesktopAdSettings& settings) {
    // No fill wins when both a missing fill and a load error are configured.
    if (settings.noFill) return AdError{AdErrorCode::NO_FILL, "No fill."};
    if (!settings.loadError.empty()) return AdError{AdErrorCode::INTERNAL_ERROR, settings.loadError};
    return std::nullopt;
}

// A rewarded or interstitial ad of the desktop network.
template <class Interface, class Callbacks, AdOverlay::Kind KIND>
class FullScreenAd : public Interface,
                     public std::enable_shared_from_this<FullScreenAd<Interface, Callbacks, KIND>> {
public:
    FullScreenAd(std::weak_ptr<DesktopAdNetwork> network, std::string adUnitId)
        : network_(std::move(network)), adUnitId_(std::move(adUnitId)) {}

    const std::string& AdUnitId() const override { return adUnitId_; }
    void SetCallbacks(Callbacks callbacks) override { callbacks_.Set(std::move(callbacks)); }
    bool IsLoaded() const override { return state_.load() == State::Loaded; }

    void LoadAd(const AdRequest&) override {
        auto network = network_.lock();
        if (!network) return;
        // Only an idle ad starts loading. A second call, or one after a failed load, returns
        // without any callback; a retry needs a new ad object.
        State expected = State::Idle;
        if (!state_.compare_exchange_strong(expected, State::Loading)) return;  // one load per ad
        // The outcome is fixed now, before the delay, so later settings changes do not affect a
        // load in progress.
        const std::optional<AdError> failure = LoadOutcome(network->Settings());
        auto self = this->shared_from_this();
        // The action owns a reference to the ad, which keeps it alive until the load is answered
        // even if the caller lets go of it.
        network->Dispatch(network->Settings().loadDelay, [self, failure] {
            const Callbacks callbacks = self->callbacks_.Get();
            if (failure) {
                self->state_ = State::Failed;
                if (callbacks.failedToLoad) callbacks.failedToLoad(*failure);
                return;
            }
            // Set before the callback, so IsLoaded already answers true inside it.
            self->state_ = State::Loaded;
            if (callbacks.loaded) callbacks.loaded();
        });
    }

    // Checks in order: loaded, configured show error, no other overlay. Each refusal is reported
    // through failedToShow and leaves the state alone, so an ad refused because another one was
    // playing is still loaded and can be shown later.
    void Show() override {
        auto network = network_.lock();
        if (!network) return;
        auto self = this->shared_from_this();
        // Every refusal carries the NOT_READY code; only the message tells them apart. Capturing
        // by reference is fine here because the lambda is used only within this call, while the
        // queued action takes its own copies.
        auto fail = [&](std::string message) {
            network->Dispatch(0.0, [self, message = std::move(message)] {
                const Callbacks callbacks = self->callbacks_.Get();
                if (callbacks.failedToShow) callbacks.failedToShow(AdError{AdErrorCode::NOT_READY, message});
            });
        };
        if (state_.load() != State::Loaded) {
            fail(state_.load() == State::Shown ? "The ad has already been shown." : "The ad is not loaded.");
            return;
        }
        if (!network->Settings().showError.empty()) {
            fail(network->Settings().showError);
            return;
        }
        if (network->Overlay() != nullptr) {
            fail("Another full-screen ad is showing.");
            return;
        }
        // Marked before the overlay exists, because a zero-length ad runs its events inside
        // AdOverlay::Show. The state never returns to Loaded, which is what limits an ad to one
        // show.
        state_ = State::Shown;
        std::weak_ptr<DesktopAdNetwork> weakNetwork = network;
        AdOverlay::Events events;
        if constexpr (KIND == AdOverlay::Kind::Rewarded) {
            // Called by the overlay's Tick; the action passes the reward on to the worker thread.
            events.rewardEarned = [self, weakNetwork] {
                if (auto n = weakNetwork.lock())
                    n->Dispatch(0.0, [self] {
                        const Callbacks callbacks = self->callbacks_.Get();
                        if (callbacks.userEarnedReward) callbacks.userEarnedReward();
                    });
            };
        }
        events.closed = [self, weakNetwork] {
            if (auto n = weakNetwork.lock()) {
                // Cleared at once and not through the queue, so the next ad can be shown before
                // the closed callback has run.
                n->SetOverlay(nullptr);
                n->Dispatch(0.0, [self] {
                    const Callbacks callbacks = self->callbacks_.Get();
                    if (callbacks.closed) callbacks.closed();
                });
            }
        };
        AdOverlay* overlay = AdOverlay::Show(KIND, adUnitId_, network->Settings(),
                                             DesktopAdNetwork::Interactive(), std::move(events));
        // The overlay may have closed itself at once (no countdown); keep only a live one.
        if (!overlay->IsDestroyed()) network->SetOverlay(overlay);
        // Queued after the overlay has been built, so opening is reported only for an ad that
        // really got a screen.
        network->Dispatch(0.0, [self] {
            const Callbacks callbacks = self->callbacks_.Get();
            if (callbacks.opening) callbacks.opening();
        });
    }

private:
    // Idle goes to Loading, then to Loaded or Failed; only Loaded goes on to Shown.
    enum class State { Idle, Loading, Loaded, Failed, Shown };
    std::weak_ptr<DesktopAdNetwork> network_;
    std::string adUnitId_;
    std::atomic<State> state_{State::Idle};
    CallbackBox<Callbacks> callbacks_;
};

using DesktopRewardedAd = FullScreenAd<IRewardedAd, RewardedAdCallbacks, AdOverlay::Kind::Rewarded>;
using DesktopInterstitialAd =
    FullScreenAd<IInterstitialAd, InterstitialAdCallbacks, AdOverlay::Kind::Interstitial>;

// Unlike a full-screen ad, a banner can be loaded again, and its pending actions hold it weakly:
// dropping the last reference ends the banner and silences answers still in the queue.
class DesktopBanner : public IBannerView, public std::enable_shared_from_this<DesktopBanner> {
public:
    DesktopBanner(std::weak_ptr<DesktopAdNetwork> network, std::string adUnitId, AdPosition position)
        : network_(std::move(network)), adUnitId_(std::move(adUnitId)), position_(position) {}
    ~DesktopBanner() override {
        if (BannerStrip* strip = strip_.Get()) Engine::Destroy(strip->GameObject());
    }

    const std::string& AdUnitId() const override { return adUnitId_; }
    AdPosition Position() const override { return position_; }
    void SetCallbacks(BannerCallbacks callbacks) override { callbacks_.Set(std::move(callbacks)); }

    void LoadAd(const AdRequest&) override {
        auto network = network_.lock();
        if (!network || destroyed_) return;
        const std::optional<AdError> failure = LoadOutcome(network->Settings());
        std::weak_ptr<DesktopBanner> weak = shared_from_this();
        network->Dispatch(network->Settings().loadDelay, [weak, failure] {
            auto self = weak.lock();
            // Tested again after the delay, since Destroy may have been called in the meantime.
            if (!self || self->destroyed_) return;
            const BannerCallbacks callbacks = self->callbacks_.Get();
            if (failure) {
                if (callbacks.failedToLoad) callbacks.failedToLoad(*failure);
                return;
            }
            // The strip is a scene object: made on the main thread.
            MainThread::Post([weak] {
                if (auto banner = weak.lock()) banner->Attach();
            });
            // Does not wait for Attach, so the strip may not exist yet when this callback runs.
            if (callbacks.loaded) callbacks.loaded();
        });
    }
    // Before the strip exists, Show and Hide only record the wish; Attach applies it when it
    // builds the strip.
    void Show() override {
        hidden_ = false;
        if (BannerStrip* strip = strip_.Get()) strip->SetVisible(true);
    }
    void Hide() override {
        hidden_ = true;
        if (BannerStrip* strip = strip_.Get()) strip->SetVisible(false);
    }
    void Destroy() override {
        // Set first, so that a load or click still waiting in the queue finds it and stays silent.
        destroyed_ = true;
        if (BannerStrip* strip = strip_.Get()) Engine::Destroy(strip->GameObject());
        strip_ = nullptr;
    }

private:
    void Attach() {
        // A repeated load keeps the strip already on screen. A destroyed banner gets none, even if
        // its Attach was posted earlier.
        if (destroyed_ || strip_.Get() != nullptr) return;
        std::weak_ptr<DesktopBanner> weak = shared_from_this();
        // The click handler holds the banner weakly; a strong reference would let the strip keep
        // its own banner alive.
        BannerStrip* strip = BannerStrip::Create(position_ == AdPosition::Top, adUnitId_, [weak] {
            auto self = weak.lock();
            auto network = self ? self->network_.lock() : nullptr;
            if (!network) return;
            network->Dispatch(0.0, [weak] {
                if (auto banner = weak.lock(); banner && !banner->destroyed_) {
                    const BannerCallbacks callbacks = banner->callbacks_.Get();
                    if (callbacks.opening) callbacks.opening();
                }
            });
        });
        // Honours a Hide made while the load was still running.
        strip->SetVisible(!hidden_);
        strip_ = strip;
        if (auto network = network_.lock()) network->SetBanner(strip);
    }

    std::weak_ptr<DesktopAdNetwork> network_;
    std::string adUnitId_;
    AdPosition position_;
    CallbackBox<BannerCallbacks> callbacks_;
    // Atomic because the main thread sets it and the worker reads it; hidden_ is used by Show,
    // Hide and Attach, not by the queued actions.
    std::atomic<bool> destroyed_{false};
    bool hidden_ = false;
    WeakHandle<BannerStrip> strip_;
};

}  // namespace

// The worker enters Run at once and uses the mutex, the queue and the stop flag, so those members
// must be declared before worker_.
DesktopAdNetwork::DesktopAdNetwork(DesktopAdSettings settings)
    : settings_(std::move(settings)), worker_([this] { Run(); }) {}

// Actions still queued are dropped without running. One already running is waited for, so the
// destructor can take as long as that callback does.
DesktopAdNetwork::~DesktopAdNetwork() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    // Wakes the worker from either of its waits; without this, join could wait on an empty queue
    // forever.
    wake_.notify_all();
    worker_.join();
}

std::shared_ptr<DesktopAdNetwork> DesktopAdNetwork::CreateDefault() {
    DesktopAdSettings defaults;
    // Fixed when the network is made, and only a default that Read may replace. AdOverlay::Show
    // receives Interactive() afresh for each ad, so a player announced later still turns autoplay
    // off.
    defaults.autoplay = Interactive() ? Autoplay::Off : Autoplay::Watch;
    std::vector<std::string> warnings;
    DesktopAdSettings settings = DesktopAdSettings::Read(Device::AppInfo::UserDataFolder(), &std::getenv,
                                                         std::move(defaults), warnings);
    // Problems met while reading the settings are logged and the network is made anyway.
    for (const std::string& warning : warnings) Log::Warning("desktop ads: " + warning);
    return std::make_shared<DesktopAdNetwork>(std::move(settings));
}

void DesktopAdNetwork::SetInteractive(bool interactive) {
    interactiveFlag = interactive;
}

bool DesktopAdNetwork::Interactive() {
    return interactiveFlag.load();
}

void DesktopAdNetwork::Initialize(std::function<void()> done) {
    Dispatch(0.0, [done = std::move(done)] {
        if (done) done();
    });
}

// weak_from_this needs a network owned by a shared_ptr; otherwise the ad gets an empty pointer and
// its loads and shows do nothing.
std::shared_ptr<IRewardedAd> DesktopAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_shared<DesktopRewardedAd>(weak_from_this(), adUnitId);
}

std::shared_ptr<IInterstitialAd> DesktopAdNetwork::CreateInterstitialAd(const std::string& adUnitId) {
    return std::make_shared<DesktopInterstitialAd>(weak_from_this(), adUnitId);
}

std::shared_ptr<IBannerView> DesktopAdNetwork::CreateBannerView(const std::string& adUnitId, AdSize,
                                                                AdPosition position) {
    return std::make_shared<DesktopBanner>(weak_from_this(), adUnitId, position);
}

// Null for a hidden strip as well as for one that is gone. With several banners, the strip
// attached last is the one remembered.
BannerStrip* DesktopAdNetwork::Banner() const {
    BannerStrip* strip = banner_.Get();
    return strip != nullptr && strip->Visible() ? strip : nullptr;
}

void DesktopAdNetwork::SetOverlay(AdOverlay* overlay) {
    overlay_ = overlay;
}

void DesktopAdNetwork::SetBanner(BannerStrip* banner) {
    banner_ = banner;
}

// May be called from any thread, the worker included. A delay of zero or less means as soon as
// possible, still on the worker and never inline. After shutdown has begun the action is
// discarded.
void DesktopAdNetwork::Dispatch(double delaySeconds, std::function<void()> action) {
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                        delaySeconds > 0.0 ? delaySeconds : 0.0));
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.emplace(due, std::move(action));
    }
    // An action due earlier than the one being waited for must cut that wait short, so the worker
    // is woken for each addition.
    wake_.notify_all();
}

// Each wait ends in continue, so the stop flag, the queue and the due time are checked again after
// any wake-up, including a spurious one.
void DesktopAdNetwork::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (queue_.empty()) {
            wake_.wait(lock);
            continue;
        }
        // Copied, because the wait releases the lock and the entry may be removed meanwhile.
        const auto due = queue_.begin()->first;
        if (Clock::now() < due) {
            wake_.wait_until(lock, due);
            continue;
        }
        std::function<void()> action = std::move(queue_.begin()->second);
        queue_.erase(queue_.begin());
        // Runs unlocked, so an action can call Dispatch itself and other threads can add to the
        // queue while it works.
        lock.unlock();
        // An exception leaving the thread function would terminate the process; here it is logged
        // and the next action still runs.
        try {
            action();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        lock.lock();
    }
}

namespace AdsSdk {
namespace {
// A static inside the function is built on first use, so it does not depend on the start-up order
// of other globals.
std::shared_ptr<IAdsSdk>& Slot() {
    static std::shared_ptr<IAdsSdk> current;
    return current;
}
}  // namespace

std::shared_ptr<IAdsSdk> Current() {
    std::shared_ptr<IAdsSdk>& current = Slot();
    // Making the default also starts its worker thread, which is why nothing is created until
    // somebody asks.
    if (!current) current = DesktopAdNetwork::CreateDefault();
    return current;
}

// Callers that already hold the old SDK keep it alive. If this was the last reference to a desktop
// network, its destructor runs here and waits for the worker.
void SetCurrent(std::shared_ptr<IAdsSdk> sdk) {
    Slot() = std::move(sdk);
}
}  // namespace AdsSdk

}  // namespace Engine::Ads
