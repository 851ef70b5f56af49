/*
 * Starts the analytics SDK once and then passes the game's events to it. The first component to
 * wake claims the static handle, and its Update asks for consent each frame until the answer is
 * yes. That leads to one asynchronous dependency check, whose callback either runs Initialise or
 * logs an error. The event methods send nothing until Initialise has set firebaseInitialized.
 */
#include "game/FireBase.h"

#include "platform/device/Identity.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/Store.h"
#include "rewards/sdk/Quarvex.h"

using Sdk = Engine::Analytics::FirebaseAnalytics;

Engine::WeakHandle<FireBase> FireBase::instance_;

bool FireBase::StoredConsent() {
    // Without a consent module nothing was ever asked: the key is absent.
    Engine::Prefs::Store& store = Engine::Prefs::Store::Default();
    constexpr const char* KEY = "privacy_policy_accepted";
    // Among stored values only 1 is a yes; 0 or another number keeps the analytics waiting.
    return !store.HasKey(KEY) || store.GetInt(KEY, 0) == 1;
}

bool FireBase::DefaultConsent() {
    // The consent module's answer when the reward programme has one; while the programme starts
    // it answers no, so nothing is sent before the player could be asked.
    if (std::optional<bool> accepted = QuarvexSDK::Quarvex::PrivacyPolicyAccepted()) return *accepted;
    return StoredConsent();
}

void FireBase::Awake() {
    if (instance_.Get() && instance_.Get() != this) {
        // A duplicate takes its whole object with it, and the early return leaves the first
        // component's handle in place.
        Engine::Destroy(GameObject());
        return;
    }
    instance_ = WeakAs<FireBase>();
}

void FireBase::OnDestroy() {
    // A destroyed duplicate comes through here too, so only the owner may clear the handle.
    if (instance_.Get() == this) instance_ = {};
}

void FireBase::Update() {
    if (asked_ || instance_.Get() != this) return;
    const bool consent = ConsentGiven ? ConsentGiven() : DefaultConsent();
    if (!consent) return;
    // Set before the request, so later frames don't start a second check while this one is
    // pending. It is not cleared again, so a failed check is not repeated by this component.
    asked_ = true;
    // The component may be gone when the answer arrives; the weak handle then gives null and the
    // callback does nothing.
    auto self = WeakAs<FireBase>();
    Sdk::CheckAndFixDependenciesAsync([self](Sdk::DependencyStatus status) {
        FireBase* me = self.Get();
        if (!me) return;
        me->dependencyStatus = status;
        if (status == Sdk::DependencyStatus::Available)
            me->Initialise();
        else
            Engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                               Sdk::StatusName(status));
    });
}

void FireBase::Initialise() {
    Engine::Log::Message("Enabling data collection.");
    Sdk::SetAnalyticsCollectionEnabled(true);
    Engine::Log::Message("Set user properties.");
    Sdk::SetUserProperty("sign_up_method", "Google");
    Sdk::SetUserId(std::string(USER_ID_PREFIX) + Engine::Device::Identity::DeviceUniqueIdentifier());
    // Set last: events pass only after collection is on and the user id is in place.
    firebaseInitialized = true;
}

void FireBase::Buy(const std::string& catname, const std::string& name) {
    if (firebaseInitialized) Sdk::LogEvent("Buy", catname, name);
}
void FireBase::CompletedChallenge(int day) {
    if (firebaseInitialized) Sdk::LogEvent("Completed Challenge", "Day", static_cast<int64_t>(day));
}
void FireBase::LoseLevel(int level) {
    if (firebaseInitialized) Sdk::LogEvent("Lose", "Level", static_cast<int64_t>(level));
}
void FireBase::WinLevel(int level) {
    if (firebaseInitialized) Sdk::LogEvent("Win", "Level", static_cast<int64_t>(level));
}
void FireBase::InterestialAdRequest() {
    if (firebaseInitialized) Sdk::LogEvent("InterestialAdRequest", "RequestAd", std::string("Requested"));
}
void FireBase::OpenBonusChest(int number) {
    if (firebaseInitialized) Sdk::LogEvent("Open Bonus Chest", "Chest#", std::to_string(number));
}
void FireBase::RewardedAd(const std::optional<std::string>& info) {
    // `info` replaces the event's name only; its parameter and value stay the same.
    if (firebaseInitialized)
        Sdk::LogEvent(info.value_or("Rewarded Ad"), "Rewarded Ad", std::string("Rewarded Ad"));
}
