#pragma once
// The game's own analytics: starts the analytics SDK once the privacy consent is given and
// sends the game's events, each with one parameter. Events before the SDK is ready are dropped.

#include <functional>
#include <optional>
#include <string>

#include "platform/analytics/FirebaseAnalytics.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakHandle.h"

class FireBase : public Engine::Behaviour {
public:
    static constexpr const char* USER_ID_PREFIX = "Vorlinka_User_";

    static FireBase* Instance() { return instance_.Get(); }
    // True when the player has agreed to the privacy policy; asked each frame until it holds.
    std::function<bool()> ConsentGiven;
    bool firebaseInitialized = false;
    Engine::Analytics::FirebaseAnalytics::DependencyStatus dependencyStatus =
        Engine::Analytics::FirebaseAnalytics::DependencyStatus::UnavailableOther;

    void Buy(const std::string& catname, const std::string& name);
    void CompletedChallenge(int day);
    void LoseLevel(int level);
    void WinLevel(int level);
    void InterestialAdRequest();
    void OpenBonusChest(int number);
    void RewardedAd(const std::optional<std::string>& info = std::nullopt);

    // The consent the shipped game asks for: the consent window's remembered answer, when the
    // consent module has asked at all.
    static bool StoredConsent();
    // What the analytics waits for unless `ConsentGiven` is set: the consent module's answer
    // through the reward programme, else the stored answer.
    static bool DefaultConsent();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Initialise();
    bool asked_ = false;
    static Engine::WeakHandle<FireBase> instance_;
};
