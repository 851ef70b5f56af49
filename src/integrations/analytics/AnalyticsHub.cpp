/*
 * Fans each analytics call out to the submodules and feeds the ad provider's events into the same
 * calls. A public method writes its log line, then goes through ForEachSubmodule, which contains
 * whatever a submodule throws. Purchases and rewarded successes first check a stored flag and may
 * add a first-time call. Ad events arrive through the subscriptions made in FollowAds and pass
 * through OnAdEvent, which brings them to the main thread. OnInit tries to subscribe at once and
 * otherwise again when the modules are up; Unload drops the subscriptions.
 */
#include "integrations/analytics/AnalyticsHub.h"

#include <typeindex>

#include "core/App.h"
#include "core/AppState.h"
#include "core/IApp.h"
#include "core/TypeNames.h"
#include "core/interfaces/IAdsManager.h"
#include "platform/engine/MainThread.h"
#include "platform/log/Log.h"
#include "platform/prefs/Store.h"

namespace Brevanto::AnalyticsHub {

namespace {

// Stores the first-time flag; answers whether it was new.
bool MarkFirstTime(const char* key) {
    Engine::Prefs::Store& store = Engine::Prefs::Store::Default();
    // Only the key's presence counts, so a stored 0 also means "not the first time".
    if (store.HasKey(key)) return false;
    store.SetInt(key, 1);
    // Saved at once, so the flag does not depend on a later save to survive the end of the
    // process.
    store.Save();
    return true;
}

}  // namespace

AnalyticsHub::~AnalyticsHub() = default;

void AnalyticsHub::ForEachSubmodule(const char* operation,
                                    const std::function<void(Core::IAnalyticsManager&)>& call) {
    for (Core::IAnalyticsManager* submodule : GetSubmodules<Core::IAnalyticsManager>()) {
        // The try sits inside the loop, so a throw costs only the submodule that raised it. The
        // operation name is there for the error line alone.
        try {
            call(*submodule);
        } catch (...) {
            // typeid on the dereferenced pointer gives the concrete class, not the interface, as
            // in "ANALYTICS: <b>ThrowingAnalytics</b> failed in LogRewardedVideoError: service
            // down".
            Engine::Log::Error("ANALYTICS: <b>" + Core::ShortTypeName(std::type_index(typeid(*submodule))) +
                               "</b> failed in " + operation + ": " +
                               Engine::Log::ExceptionText(std::current_exception()));
        }
    }
}

void AnalyticsHub::LogEvent(const std::string& eventName, const Core::AnalyticsParameters& args) {
    Engine::Log::Message("ANALYTICS EVENT: " + eventName);
    ForEachSubmodule("LogEvent", [&](Core::IAnalyticsManager& m) { m.LogEvent(eventName, args); });
}

void AnalyticsHub::LogPurchase(const std::string& productId, const std::string& currencyCode, double price,
                               const std::string& transactionId) {
    Engine::Log::Message("ANALYTICS PURCHASE EVENT: " + productId);
    // The first-time call reaches the submodules before the ordinary one. The flag is set after
    // it, and a failing submodule can't prevent that because ForEachSubmodule catches. For a new
    // device the log reads PURCHASE, then FIRST PURCHASE, while submodules get LogFirstPurchase,
    // then LogPurchase.
    if (!Engine::Prefs::Store::Default().HasKey(MADE_PURCHASE)) {
        LogFirstPurchase(productId);
        MarkFirstTime(MADE_PURCHASE);
    }
    ForEachSubmodule("LogPurchase", [&](Core::IAnalyticsManager& m) {
        m.LogPurchase(productId, currencyCode, price, transactionId);
    });
}

// Doesn't look at the flag or set it: a direct call is forwarded every time, and the check belongs
// to LogPurchase.
void AnalyticsHub::LogFirstPurchase(const std::string& productId) {
    Engine::Log::Message("ANALYTICS FIRST PURCHASE EVENT: " + productId);
    ForEachSubmodule("LogFirstPurchase", [&](Core::IAnalyticsManager& m) { m.LogFirstPurchase(productId); });
}

void AnalyticsHub::LogRewardedVideoStarted(const std::string& placementId) {
    Engine::Log::Message("ANALYTICS REWARDED STARTED: " + placementId);
    ForEachSubmodule("LogRewardedVideoStarted",
                     [&](Core::IAnalyticsManager& m) { m.LogRewardedVideoStarted(placementId); });
}

void AnalyticsHub::LogFirstAdWatched(const std::string& placementId) {
    Engine::Log::Message("ANALYTICS FIRST REWARDED SUCCESS: " + placementId);
    ForEachSubmodule("LogFirstAdWatched",
                     [&](Core::IAnalyticsManager& m) { m.LogFirstAdWatched(placementId); });
}

void AnalyticsHub::LogRewardedVideoSuccess(const std::string& placementId) {
    Engine::Log::Message("ANALYTICS REWARDED SUCCESS: " + placementId);
    // Same scheme as for purchases but under its own key, so a purchase never uses up the first
    // watched ad.
    if (!Engine::Prefs::Store::Default().HasKey(WATCHED_AD)) {
        LogFirstAdWatched(placementId);
        MarkFirstTime(WATCHED_AD);
    }
    ForEachSubmodule("LogRewardedVideoSuccess",
                     [&](Core::IAnalyticsManager& m) { m.LogRewardedVideoSuccess(placementId); });
}

void AnalyticsHub::LogRewardedVideoAttemptToShow(const std::string& placementId) {
    Engine::Log::Message("ANALYTICS REWARDED ATTEMPT: " + placementId);
    ForEachSubmodule("LogRewardedVideoAttemptToShow",
                     [&](Core::IAnalyticsManager& m) { m.LogRewardedVideoAttemptToShow(placementId); });
}

void AnalyticsHub::LogInterstitialWatched() {
    Engine::Log::Message("ANALYTICS INTERSTITIAL WATCHED");
    ForEachSubmodule("LogInterstitialWatched",
                     [](Core::IAnalyticsManager& m) { m.LogInterstitialWatched(); });
}

void AnalyticsHub::LogRewardedVideoError(const std::string& placementId, const std::string& errorType,
                                         const std::string& errorCode) {
    Engine::Log::Message("ANALYTICS REWARDED ERROR: " + placementId);
    ForEachSubmodule("LogRewardedVideoError", [&](Core::IAnalyticsManager& m) {
        m.LogRewardedVideoError(placementId, errorType, errorCode);
    });
}

void AnalyticsHub::LogLevelUp(int level) {
    Engine::Log::Message("ANALYTICS LEVEL UP: " + std::to_string(level));
    ForEachSubmodule("LogLevelUp", [level](Core::IAnalyticsManager& m) { m.LogLevelUp(level); });
}

void AnalyticsHub::OnInit() {
    // Succeeds when the ad module was created before the hub.
    if (FollowAds()) return;
    // An ad provider made later than the hub is followed once every module has started.
    Core::App<>::WaitForState(Core::AppState::ModulesInitialized, [self = WeakAs<AnalyticsHub>()] {
        if (AnalyticsHub* hub = self.Get()) hub->FollowAds();
    });
}

bool AnalyticsHub::FollowAds() {
    // Makes a repeated call harmless: without this check the events would be subscribed twice and
    // each ad counted twice.
    if (ads_ != nullptr) return true;
    if (App() == nullptr) return false;
    Core::IAdsManager* ads = App()->GetModule<Core::IAdsManager>();
    if (ads == nullptr) return false;
    ads_ = ads;
    // The placement is taken by value and copied into the handler, because a handler posted to the
    // main thread runs after the event has returned.
    adConnections_.push_back(ads->OnRewardedShowStarted().Subscribe([this](std::string placement) {
        OnAdEvent([placement](AnalyticsHub& hub) { hub.LogRewardedVideoStarted(placement); });
    }));
    adConnections_.push_back(ads->OnRewardedSuccessfully().Subscribe([this](std::string placement) {
        OnAdEvent([placement](AnalyticsHub& hub) { hub.LogRewardedVideoSuccess(placement); });
    }));
    adConnections_.push_back(ads->OnRewardedAttemptToShow().Subscribe([this](std::string placement) {
        OnAdEvent([placement](AnalyticsHub& hub) { hub.LogRewardedVideoAttemptToShow(placement); });
    }));
    adConnections_.push_back(ads->OnInterstitialWatched().Subscribe(
        [this] { OnAdEvent([](AnalyticsHub& hub) { hub.LogInterstitialWatched(); }); }));
    adConnections_.push_back(ads->OnRewardedError().Subscribe([this](Core::RewardedAdErrorArgs args) {
        OnAdEvent([args](AnalyticsHub& hub) {
            // The event's message is passed as the errorCode argument, so a failed load arrives at
            // the submodules as ("", "failed_to_load", "No fill").
            hub.LogRewardedVideoError(args.placementId, args.errorType, args.errorMessage);
        });
    }));
    return true;
}

void AnalyticsHub::OnAdEvent(std::function<void(AnalyticsHub&)> handle) {
    // Holds a weak reference rather than this, since a posted run may come up after the hub has
    // been destroyed.
    auto run = [self = WeakAs<AnalyticsHub>(), handle = std::move(handle)] {
        AnalyticsHub* hub = self.Get();
        if (hub == nullptr) return;
        // Covers what ForEachSubmodule does not, such as a failure in the preferences store, so it
        // reaches neither the ad module's event nor the main-thread queue.
        try {
            handle(*hub);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    };
    // On the main thread the analytics calls are finished before the ad event returns; from
    // another thread they follow later.
    if (Engine::MainThread::IsMainThread())
        run();
    else
        Engine::MainThread::Post(std::move(run));
}

void AnalyticsHub::Unload() {
    // The connections go before the base class unloads, so that ad events are cut off before the
    // submodules are taken down. Clearing ads_ makes FollowsAds answer false and lets FollowAds
    // subscribe anew.
    adConnections_.clear();
    ads_ = nullptr;
    CompositeModule::Unload();
}

}  // namespace Brevanto::AnalyticsHub
