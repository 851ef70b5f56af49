#pragma once
// The reward SDK's static facade: the one door a game uses to start the application, read and
// spend the Glimmet balance, move quests and achievements, and show ads.
//
// Start-up: Init boots the application once; calls made while it runs queue their success
// callback, calls made after it succeeded run it at once. Promise operations that need the
// application guard on App<>::Initialized() and answer a promise rejected with
// NOT_INITIALIZED_ERROR before that; Glimmets throws it. Main thread only.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/ILink.h"
#include "core/interfaces/AppLanguage.h"
#include "core/interfaces/TimeTypes.h"
#include "core/shared/Wallet.h"
#include "platform/engine/Event.h"
#include "platform/reflect/FieldVisitor.h"
#include "promise/IPromise.h"
#include "promise/IStatefulEvent.h"
#include "rewards/sdk/QuarvexConfig.h"

namespace QuarvexSDK {

class Quarvex {
public:
    Quarvex() = delete;

    static constexpr const char* NOT_INITIALIZED_ERROR =
        "Quarvex is not initialized. Call Quarvex.Init() and wait for promise resolve!";
    static constexpr const char* GENERAL_PLACEMENT = "general_ad";

    // The cloud-script records of "SpendGlimmets".
    struct SpendGlimmetsRequest {
        int amount = 0;
        void VisitFields(Engine::Reflect::FieldVisitor& visitor) { visitor.Field("amount", amount); }
    };
    struct SpendGlimmetsResponse {
        // The back-end's own result; 200 is success.
        int code = 0;
        Brevanto::SharedData::Wallet wallet;
        void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
            visitor.Field("code", code);
            visitor.Field("wallet", wallet);
        }
    };

    // ---- start-up and state ----
    static void Init(std::function<void()> successCallback = {},
                     std::function<void(const std::exception_ptr&)> errorCallback = {});
    // True once the start-up has succeeded (set after OnInitialize was raised).
    static bool Initialized();
    // Raised once, when the start-up succeeds; runs the success callbacks queued by Init.
    static Engine::Event<>& OnInitialize();
    // Raised after every quest or achievement update of the progress tracker.
    static Engine::Event<>& OnAchievementOrQuestUpdated();
    // The facade's connection flag: false until the start-up succeeded, then the login module's.
    static Brevanto::Core::IStatefulEvent<bool>& Connected();
    // The progress tracker's live flag; without a progress tracker a facade-owned flag holding
    // true (nothing says this build is not the live one).
    static Brevanto::Core::IStatefulEvent<bool>& IsLive();
    // Loaded from "Configs/QuarvexConfig" on first use and kept; defaults when the asset is
    // missing or unreadable (with an error line).
    static const QuarvexConfig& Config();
    // Logs in again by device identity; throws unless Initialized().
    static void Reconnect();

    // ---- Glimmets ----
    static Brevanto::Core::IStatefulEvent<int>& Glimmets();  // throws before start-up
    // Never rejects: true when the back-end accepted the spending (the balance is updated).
    static Brevanto::Promises::IPromisePtr<bool> SpendGlimmets(int amount);
    static void RefreshGlimmetsAmount();

    // ---- quests, achievements, offers ----
    static Brevanto::Promises::IPromisePtr<> IncrementQuest(const std::string& id, int amount);
    static Brevanto::Promises::IPromisePtr<> IncrementAchievement(const std::string& id, int amount);
    static Brevanto::Promises::IPromisePtr<> ClaimQuestReward(const std::string& id);
    static Brevanto::Promises::IPromisePtr<> ClaimAchievementReward(const std::string& id);
    // Zero without a progress tracker.
    static Brevanto::Core::TimeSpan GetQuestCooldown(const std::string& id);
    // (progress, target); (-1, -1) when unknown or without a progress tracker.
    static std::pair<int, int> GetQuestProgress(const std::string& id);
    // (progress, target, current step); (-1, -1, -1) when unknown or without a progress tracker.
    static std::tuple<int, int, int> GetAchievementProgress(const std::string& id);
    static Brevanto::Promises::IPromisePtr<> CompleteOfferWallAction(const std::string& offerId);

    // ---- windows, language, notifications ----
    static void ShowRateUsWindow();
    static void OpenInterface();
    static void OpenWebsite();
    static void ShowFortuneWheel();
    // Whether a window of the window manager is on screen (it then owns the back key); false
    // without an application or a window manager.
    static bool IsWindowShown();
    // Resolves when the pop-up hides; rejects when no pop-up can be shown.
    static Brevanto::Promises::IPromisePtr<> ShowMessage(const std::string& localizationKey);
    static void SetLanguage(Brevanto::Core::AppLanguage language);
    static std::vector<Brevanto::Core::AppLanguage> GetAvailableLanguages();
    static void ScheduleNotification(const Brevanto::Core::ILink& notificationLink,
                                     std::int64_t delayInSeconds);
    static void ScheduleNotification(const std::string& titleKey, const std::string& descKey,
                                     std::int64_t delayInSeconds);

    // ---- consent ----
    // The consent module's answer to whether the player has accepted the privacy policy; false
    // while the application is starting (its modules are not known yet); none without an
    // application or without a consent module.
    static std::optional<bool> PrivacyPolicyAccepted();

    // ---- ads (no placement means "general_ad") ----
    // Never rejects: true when the ad was watched to its reward.
    static Brevanto::Promises::IPromisePtr<bool> ShowRewardedAd(
        std::optional<std::string> placement = std::nullopt, bool showInterstitialAfter = true);
    static Brevanto::Promises::IPromisePtr<> ShowInterstitial(
        std::optional<std::string> placement = std::nullopt);
    static Brevanto::Promises::IPromisePtr<> ShowInterstitialAfterRewardedAdRefused(
        std::optional<std::string> placement = std::nullopt);
    static bool IsRewardedReady();
    static void SetBannerShown(bool shown);
    // The ads module's banner flag; without one a facade-owned flag holding false.
    static Brevanto::Core::IStatefulEvent<bool>& IsBannerShown();
    // An empty predicate clears the rule.
    static void SetAdsRemoved(std::function<bool()> adsAreRemoved);

    // Back to the state of a fresh process (tests and benchmarks only): unloads the application
    // and its boot object, clears the facade's state, events, counters and cached configuration.
    static void ResetForTests();
};

}  // namespace QuarvexSDK
