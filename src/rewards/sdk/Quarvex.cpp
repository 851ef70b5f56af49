#include "rewards/sdk/Quarvex.h"

#include <memory>
#include <stdexcept>

#include "core/App.h"
#include "core/AppBoot.h"
#include "core/InvalidOperationException.h"
#include "core/interfaces/CloudActionResult.h"
#include "core/interfaces/IAdsManager.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/INotificationsManager.h"
#include "core/interfaces/IOfferWallReceiver.h"
#include "core/interfaces/IPrivacyPolicyProvider.h"
#include "core/interfaces/IProgressTracker.h"
#include "core/interfaces/IRateUsManager.h"
#include "core/interfaces/IWalletManager.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/assets/Resources.h"
#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "promise/ExceptionMessage.h"
#include "promise/Promise.h"
#include "promise/StatefulEvent.h"
#include "rewards/fortunewheel/FortuneWheelWindow.h"
#include "rewards/progresswindow/ProgressTrackerWindow.h"
#include "rewards/sdk/QuarvexApp.h"
#include "rewards/sdk/QuarvexAppBoot.h"
#include "services/backend/PlayfabAuthManager.h"
#include "ui/stock/PopUpWindow.h"

namespace QuarvexSDK {

namespace {

using Brevanto::Core::App;
using Brevanto::Core::InvalidOperationException;
using Brevanto::Core::StatefulEvent;
using Brevanto::Promises::IPromisePtr;
using Brevanto::Promises::Promise;

constexpr const char* kConfigPath = "Configs/QuarvexConfig";
constexpr int kTargetFrameRate = 90;

struct FacadeState {
    Engine::Event<> onAchievementOrQuestUpdated;
    bool initialized = false;
    Engine::Event<> onInitialize;
    bool initializing = false;
    int interstitialAfterRewardRefusedCounter = 0;
    int interstitialAfterRewardWatchedCounter = 0;
    std::shared_ptr<QuarvexConfig> config;
    std::function<bool()> adsAreRemoved;
    StatefulEvent<bool> connected{false};

    // Without a progress tracker nothing says this build is not the live one.
    StatefulEvent<bool> liveWithoutTracker{true};
    // The banner flag answered while there is no ads module.
    StatefulEvent<bool> bannerWithoutAds{false};
    Engine::Connection achievementUpdated;
    Engine::Connection questUpdated;
    Brevanto::Core::IStatefulEvent<bool>* followedConnected = nullptr;
    // The application the followed flag belongs to; once it is gone the flag is gone too.
    std::uint64_t followedApp = 0;
    // Bumped by ResetForTests so that a start-up begun before it cannot touch the new state.
    std::uint64_t generation = 0;
};

FacadeState& State() {
    static FacadeState* state = new FacadeState();
    return *state;
}

std::exception_ptr NotInitialized() {
    return std::make_exception_ptr(InvalidOperationException(Quarvex::NOT_INITIALIZED_ERROR));
}

template <class F>
IPromisePtr<> Guarded(F&& operation) {
    if (!App<>::Initialized()) return Promise<>::Rejected(NotInitialized());
    return operation();
}

// The module of the running application, or null (with the framework's error line) when it has
// none or there is no application yet.
template <class Getter>
auto ModuleOrNull(Getter getter) -> decltype(getter(App<QuarvexApp>::Main())) {
    try {
        return getter(App<QuarvexApp>::Main());
    } catch (const InvalidOperationException& error) {
        Engine::Log::Error(error.what());
        return nullptr;
    }
}

void OnLoginConnectedChanged(bool value) {
    State().connected.SetValue(value);
}

void StopFollowingLogin() {
    FacadeState& state = State();
    if (state.followedConnected != nullptr && App<>::Core() != nullptr &&
        App<>::Generation() == state.followedApp)
        state.followedConnected->RemoveOnValueChanged(&OnLoginConnectedChanged);
    state.followedConnected = nullptr;
}

void RaiseProgressUpdated() {
    State().onAchievementOrQuestUpdated.Raise();
}

void OnStartupSucceeded(const std::function<void()>& successCallback) {
    FacadeState& state = State();
    QuarvexApp& app = QuarvexApp::Main();
    if (Brevanto::Core::IProgressTracker* progress = app.Progress()) {
        state.achievementUpdated = progress->OnAchievementUpdated().Subscribe(
            [](const Brevanto::SharedData::AchievementData&) { RaiseProgressUpdated(); });
        state.questUpdated = progress->OnQuestUpdated().Subscribe(
            [](const Brevanto::SharedData::QuestData&) { RaiseProgressUpdated(); });
    }
    state.onInitialize.Raise();
    state.initialized = true;
    state.initializing = false;
    Brevanto::Core::ICloudAuthentication* auth = app.Auth();
    StopFollowingLogin();
    if (auth != nullptr) {
        auth->Connected().AddOnValueChanged(&OnLoginConnectedChanged);
        state.followedConnected = &auth->Connected();
        state.followedApp = App<>::Generation();
    }
    state.connected.SetValue(auth != nullptr && auth->Connected().Value());
    if (successCallback) successCallback();
}

void OnStartupFailed(const std::exception_ptr& error,
                     const std::function<void(const std::exception_ptr&)>& errorCallback) {
    FacadeState& state = State();
    state.connected.SetValue(false);
    state.initializing = false;
    if (errorCallback) errorCallback(error);
}

const QuarvexConfig::InterstitialsConfig& GetInterstitialsConfig() {
    const QuarvexConfig& config = Quarvex::Config();
    Brevanto::Core::IWalletManager* wallet = nullptr;
    if (Brevanto::Core::App<>::Core() != nullptr) wallet = QuarvexApp::Main().Wallet();
    if (wallet != nullptr) {
        const std::string country = wallet->Country();
        for (const std::string& custom : config.customCountries)
            if (custom == country) return config.customInterstitialsConfig;
    }
    return config.defaultInterstitialsConfig;
}

Brevanto::Core::IAdsManager* AdsOrNull() {
    if (Brevanto::Core::App<>::Core() == nullptr) return nullptr;
    return QuarvexApp::Main().Ads();
}

std::string PlacementOrDefault(const std::optional<std::string>& placement) {
    return placement.has_value() ? *placement : std::string(Quarvex::GENERAL_PLACEMENT);
}

// The login module asks before the web site opens; the SDK's message box asks the player. The
// box shows texts that are not localization keys as plain text, so the message's emphasis tags
// are taken out rather than shown.
void InstallWebConfirmation() {
    Brevanto::Playfab::PlayfabAuthManager::SetWebConfirmation(
        [](const std::string& message, std::function<void()> onOkay) {
            std::string plain = message;
            for (const char* tag : {"<b>", "</b>"}) {
                for (std::size_t at = plain.find(tag); at != std::string::npos; at = plain.find(tag, at))
                    plain.erase(at, std::char_traits<char>::length(tag));
            }
            Brevanto::Utils::UI::ShowPopUp(plain, std::move(onOkay));
        });
}

bool AdsAreRemoved() {
    const FacadeState& state = State();
    return state.adsAreRemoved && state.adsAreRemoved();
}

}  // namespace

// ---- start-up and state ----

void Quarvex::Init(std::function<void()> successCallback,
                   std::function<void(const std::exception_ptr&)> errorCallback) {
    FacadeState& state = State();
    if (state.initialized) {
        if (successCallback) successCallback();
        return;
    }
    if (state.initializing) {
        if (successCallback) {
            // Kept for the rest of the process, like every handler of OnInitialize.
            state.onInitialize.Subscribe(std::move(successCallback)).Release();
        }
        return;
    }
    Engine::Device::Screen::SetSleepTimeout(Engine::Device::Screen::NEVER_SLEEP);
    Engine::Time::SetTargetFrameRate(kTargetFrameRate);
    state.initializing = true;
    InstallWebConfirmation();
    const std::uint64_t generation = state.generation;
    IPromisePtr<> booted;
    try {
        booted = Brevanto::Core::AppBoot<>::BootUp<QuarvexAppBoot>();
    } catch (...) {
        OnStartupFailed(std::current_exception(), errorCallback);
        return;
    }
    auto success = std::make_shared<std::function<void()>>(std::move(successCallback));
    auto failure = std::make_shared<std::function<void(const std::exception_ptr&)>>(std::move(errorCallback));
    booted->Then(
        [generation, success, failure]() {
            if (State().generation != generation) return;
            try {
                OnStartupSucceeded(*success);
            } catch (...) {
                // A callback that throws must not leave the facade half started.
                State().initializing = false;
                Engine::Log::Exception(std::current_exception());
            }
        },
        [generation, failure](const std::exception_ptr& error) {
            if (State().generation != generation) return;
            OnStartupFailed(error, *failure);
        });
}

bool Quarvex::Initialized() {
    return State().initialized;
}
Engine::Event<>& Quarvex::OnInitialize() {
    return State().onInitialize;
}
Engine::Event<>& Quarvex::OnAchievementOrQuestUpdated() {
    return State().onAchievementOrQuestUpdated;
}
Brevanto::Core::IStatefulEvent<bool>& Quarvex::Connected() {
    return State().connected;
}

Brevanto::Core::IStatefulEvent<bool>& Quarvex::IsLive() {
    if (Brevanto::Core::App<>::Core() != nullptr) {
        QuarvexApp& app = QuarvexApp::Main();
        if (app.GetModule<Brevanto::Core::IProgressTracker>() != nullptr) return app.Progress()->IsAppLive();
    }
    return State().liveWithoutTracker;
}

const QuarvexConfig& Quarvex::Config() {
    FacadeState& state = State();
    if (state.config == nullptr) {
        try {
            state.config = Engine::Assets::Resources::Load<QuarvexConfig>(kConfigPath);
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("Cannot read ") + kConfigPath + ": " + error.what());
        }
        if (state.config == nullptr) {
            Engine::Log::Error(std::string(kConfigPath) + " not found; using the default frequencies");
            state.config = std::make_shared<QuarvexConfig>();
        }
    }
    return *state.config;
}

void Quarvex::Reconnect() {
    if (!State().initialized) throw InvalidOperationException("Cannot reconnect. Quarvex is not initialized");
    Brevanto::Core::ICloudAuthentication* auth = QuarvexApp::Main().Auth();
    if (auth == nullptr) return;
    const std::uint64_t generation = State().generation;
    auth->LoginWithDeviceId()->Done([generation](const Brevanto::Core::CloudActionResult& result) {
        if (State().generation != generation) return;
        State().connected.SetValue(result == Brevanto::Core::CloudActionResult::Success);
    });
}

// ---- Glimmets ----

Brevanto::Core::IStatefulEvent<int>& Quarvex::Glimmets() {
    if (!App<>::Initialized()) throw InvalidOperationException(NOT_INITIALIZED_ERROR);
    Brevanto::Core::IWalletManager* wallet = QuarvexApp::Main().Wallet();
    if (wallet == nullptr) throw InvalidOperationException("Quarvex has no wallet module");
    return wallet->Credits();
}

Brevanto::Promises::IPromisePtr<bool> Quarvex::SpendGlimmets(int amount) {
    auto answer = Promise<bool>::Create();
    QuarvexApp& app = QuarvexApp::Main();
    Brevanto::Core::ICloudScriptManager* script = app.Script();
    if (script == nullptr) {
        answer->Resolve(false);
        return answer;
    }
    const std::string request = Engine::Json::ToJson(SpendGlimmetsRequest{amount});
    script
        ->ExecuteCloudScript<SpendGlimmetsResponse>(
            "SpendGlimmets", Brevanto::Core::CloudScriptArgs::Text(request), true, false)
        ->Done(
            [answer](const std::pair<SpendGlimmetsResponse, Brevanto::Core::CloudScriptResponseCode>& reply) {
                const bool spent =
                    reply.second == Brevanto::Core::CloudScriptResponseCode::OK && reply.first.code == 200;
                if (spent && App<>::Core() != nullptr) {
                    if (Brevanto::Core::IWalletManager* wallet = QuarvexApp::Main().Wallet())
                        wallet->ForceRefresh(reply.first.wallet.rubyCredits);
                }
                answer->Resolve(spent);
            });
    return answer;
}

void Quarvex::RefreshGlimmetsAmount() {
    if (Brevanto::Core::IWalletManager* wallet = QuarvexApp::Main().Wallet()) wallet->Refresh();
}

// ---- quests, achievements, offers ----

namespace {
template <class F>
IPromisePtr<> WithProgress(F&& operation) {
    return Guarded([&]() -> IPromisePtr<> {
        Brevanto::Core::IProgressTracker* progress = QuarvexApp::Main().Progress();
        if (progress == nullptr)
            return Promise<>::Rejected(
                std::make_exception_ptr(InvalidOperationException("Quarvex has no progress tracker module")));
        return operation(*progress);
    });
}

Brevanto::Core::IProgressTracker* ProgressOrNull() {
    QuarvexApp& app = QuarvexApp::Main();
    if (app.GetModule<Brevanto::Core::IProgressTracker>() == nullptr) return nullptr;
    return app.Progress();
}
}  // namespace

IPromisePtr<> Quarvex::IncrementQuest(const std::string& id, int amount) {
    return WithProgress([&](Brevanto::Core::IProgressTracker& p) { return p.IncrementQuest(id, amount); });
}
IPromisePtr<> Quarvex::IncrementAchievement(const std::string& id, int amount) {
    return WithProgress(
        [&](Brevanto::Core::IProgressTracker& p) { return p.IncrementAchievement(id, amount); });
}
IPromisePtr<> Quarvex::ClaimQuestReward(const std::string& id) {
    return WithProgress([&](Brevanto::Core::IProgressTracker& p) { return p.ClaimQuestReward(id); });
}
IPromisePtr<> Quarvex::ClaimAchievementReward(const std::string& id) {
    return WithProgress([&](Brevanto::Core::IProgressTracker& p) { return p.ClaimAchievementReward(id); });
}

Brevanto::Core::TimeSpan Quarvex::GetQuestCooldown(const std::string& id) {
    Brevanto::Core::IProgressTracker* progress = ProgressOrNull();
    return progress != nullptr ? progress->GetQuestCooldown(id) : Brevanto::Core::TimeSpan{0};
}
std::pair<int, int> Quarvex::GetQuestProgress(const std::string& id) {
    Brevanto::Core::IProgressTracker* progress = ProgressOrNull();
    return progress != nullptr ? progress->GetQuestProgress(id) : std::pair<int, int>{-1, -1};
}
std::tuple<int, int, int> Quarvex::GetAchievementProgress(const std::string& id) {
    Brevanto::Core::IProgressTracker* progress = ProgressOrNull();
    return progress != nullptr ? progress->GetAchievementProgress(id) : std::tuple<int, int, int>{-1, -1, -1};
}

IPromisePtr<> Quarvex::CompleteOfferWallAction(const std::string& offerId) {
    return Guarded([&]() -> IPromisePtr<> {
        Brevanto::Core::IOfferWallReceiver* receiver = QuarvexApp::Main().OfferWallReceiver();
        if (receiver == nullptr)
            return Promise<>::Rejected(std::make_exception_ptr(
                InvalidOperationException("Quarvex has no offer-wall receiver module")));
        return receiver->CompleteOffer(offerId);
    });
}

// ---- windows, language, notifications ----
//
// The window toolkit is not part of this build yet: the manifest names no window manager, so the
// window operations find none (after the framework's error line) and show nothing. Once the
// reward-programme, fortune-wheel and pop-up windows exist they are shown through the window
// manager here.

void Quarvex::ShowRateUsWindow() {
    if (Brevanto::Core::IRateUsManager* rateUs = QuarvexApp::Main().RateUs()) rateUs->TryToRateUs();
}

void Quarvex::OpenInterface() {
    QuarvexApp& app = QuarvexApp::Main();
    Brevanto::Core::IWindowsManager* windows = app.WindowsManager();
    if (windows == nullptr) return;
    windows->Show<Brevanto::ProgressTracker::UI::ProgressTrackerWindow, Brevanto::Core::IProgressTracker*>(
        app.Progress());
}

void Quarvex::OpenWebsite() {
    if (Brevanto::Core::ICloudAuthentication* auth = QuarvexApp::Main().Auth()) auth->OpenWebInterface();
}

void Quarvex::ShowFortuneWheel() {
    Brevanto::Core::IApp* core = App<>::Core();
    if (core == nullptr)
        throw InvalidOperationException("QuarvexApp is not created. Call QuarvexApp.Create() first!");
    Brevanto::Core::IWindowsManager* windows = core->WindowsManager();
    if (windows == nullptr) return;
    windows->Show<FortuneWheel::FortuneWheelWindow>();
}

bool Quarvex::IsWindowShown() {
    Brevanto::Core::IApp* core = App<>::Core();
    if (core == nullptr) return false;
    // Asked on every back key: a build without a window manager answers quietly.
    auto* windows = core->GetModule<Brevanto::Core::IWindowsManager>();
    return windows != nullptr && windows->GetTopWindow() != nullptr;
}

std::optional<bool> Quarvex::PrivacyPolicyAccepted() {
    Brevanto::Core::IApp* core = App<>::Core();
    if (core == nullptr) return std::nullopt;
    if (!App<>::Initialized()) return false;
    auto* privacy = core->GetModule<Brevanto::Core::IPrivacyPolicyProvider>();
    if (privacy == nullptr) return std::nullopt;
    return privacy->IsInCompliance();
}

IPromisePtr<> Quarvex::ShowMessage(const std::string& localizationKey) {
    QuarvexApp& app = QuarvexApp::Main();
    auto refused = [&](const char* reason) {
        return Promise<>::Rejected(std::make_exception_ptr(
            std::runtime_error("Cannot show message \"" + localizationKey + "\": " + reason)));
    };
    Brevanto::Core::IWindowsManager* windows = app.WindowsManager();
    if (windows == nullptr) return refused("there is no window manager");
    Brevanto::Core::IWindow* box =
        windows->Show<Brevanto::Utils::UI::PopUpWindow, std::string>(localizationKey);
    if (box == nullptr) return refused("there is no message box");
    // Resolves when the box hides again.
    return box->HidePromise();
}

void Quarvex::SetLanguage(Brevanto::Core::AppLanguage language) {
    if (Brevanto::Core::ILocalizationManager* local = QuarvexApp::Main().Local())
        local->SetLanguage(language);
}

std::vector<Brevanto::Core::AppLanguage> Quarvex::GetAvailableLanguages() {
    if (Brevanto::Core::ILocalizationManager* local = QuarvexApp::Main().Local())
        return local->GetAvailableLanguages();
    return {};
}

void Quarvex::ScheduleNotification(const Brevanto::Core::ILink& notificationLink,
                                   std::int64_t delayInSeconds) {
    if (Brevanto::Core::INotificationsManager* notifications = QuarvexApp::Main().Notifications())
        notifications->Schedule(notificationLink, delayInSeconds, std::nullopt);
}

void Quarvex::ScheduleNotification(const std::string& titleKey, const std::string& descKey,
                                   std::int64_t delayInSeconds) {
    if (Brevanto::Core::INotificationsManager* notifications = QuarvexApp::Main().Notifications())
        notifications->ScheduleDefault(titleKey, descKey, delayInSeconds, std::nullopt);
}

// ---- ads ----

Brevanto::Promises::IPromisePtr<bool> Quarvex::ShowRewardedAd(std::optional<std::string> placement,
                                                              bool showInterstitialAfter) {
    auto answer = Promise<bool>::Create();
    Brevanto::Core::IAdsManager* ads = AdsOrNull();
    if (ads == nullptr) {
        answer->Resolve(false);
        return answer;
    }
    const int frequency = GetInterstitialsConfig().adFrequencyAfterRewardedAd;
    const std::uint64_t generation = State().generation;
    IPromisePtr<bool> shown;
    try {
        shown = ads->ShowRewardedWithLoadingWindow(PlacementOrDefault(placement));
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
    }
    if (!shown) {
        answer->Resolve(false);
        return answer;
    }
    // The rewarded promise of an ads module may fail; the facade's answer never rejects.
    shown->Catch([answer](const std::exception_ptr& error) {
        Engine::Log::Error("Rewarded ad failed: " + Brevanto::Promises::ExceptionMessage(error));
        answer->Resolve(false);
    });
    shown->Done([answer, placement, showInterstitialAfter, frequency, generation](const bool& success) {
        if (!showInterstitialAfter || frequency <= 0 || State().generation != generation) {
            answer->Resolve(success);
            return;
        }
        FacadeState& state = State();
        ++state.interstitialAfterRewardWatchedCounter;
        if (state.interstitialAfterRewardWatchedCounter < frequency) {
            answer->Resolve(success);
            return;
        }
        IPromisePtr<> interstitial = Quarvex::ShowInterstitial(placement);
        interstitial->Done([answer, success, generation]() {
            if (State().generation == generation) State().interstitialAfterRewardWatchedCounter = 0;
            answer->Resolve(success);
        });
        interstitial->Catch([answer, success](const std::exception_ptr&) { answer->Resolve(success); });
    });
    return answer;
}

IPromisePtr<> Quarvex::ShowInterstitial(std::optional<std::string> placement) {
    if (AdsAreRemoved())
        return Promise<>::Rejected(std::make_exception_ptr(std::runtime_error("Ads are removed!")));
    Brevanto::Core::IAdsManager* ads = AdsOrNull();
    if (ads == nullptr)
        return Promise<>::Rejected(std::make_exception_ptr(std::runtime_error("There is no ads module")));
    try {
        IPromisePtr<> shown = ads->ShowInterstitial(PlacementOrDefault(placement));
        if (shown) return shown;
        return Promise<>::Rejected(
            std::make_exception_ptr(std::runtime_error("The ads module answered no interstitial")));
    } catch (...) {
        return Promise<>::Rejected(std::current_exception());
    }
}

IPromisePtr<> Quarvex::ShowInterstitialAfterRewardedAdRefused(std::optional<std::string> placement) {
    const int frequency = GetInterstitialsConfig().adFrequencyAfterRewardedAdRefused;
    if (frequency <= 0)
        return Promise<>::Rejected(
            std::make_exception_ptr(std::runtime_error("Frequency counter is zero. Skipping...")));
    FacadeState& state = State();
    ++state.interstitialAfterRewardRefusedCounter;
    if (state.interstitialAfterRewardRefusedCounter < frequency) {
        return Promise<>::Rejected(std::make_exception_ptr(
            std::runtime_error("Frequency counter is in progress. " +
                               std::to_string(state.interstitialAfterRewardRefusedCounter) + "/" +
                               std::to_string(frequency) + ". Skipping...")));
    }
    auto answer = Promise<>::Create();
    const std::uint64_t generation = state.generation;
    IPromisePtr<> shown = ShowInterstitial(std::move(placement));
    shown->Done([answer, generation]() {
        if (State().generation == generation) State().interstitialAfterRewardRefusedCounter = 0;
        answer->Resolve();
    });
    shown->Catch([answer](const std::exception_ptr& error) { answer->Reject(error); });
    return answer;
}

bool Quarvex::IsRewardedReady() {
    Brevanto::Core::IAdsManager* ads = AdsOrNull();
    return ads != nullptr && ads->IsRewardedReady();
}

void Quarvex::SetBannerShown(bool shown) {
    Brevanto::Core::IAdsManager* ads = AdsOrNull();
    if (ads == nullptr) return;
    if (AdsAreRemoved()) shown = false;
    ads->SetBannerShown(shown);
}

Brevanto::Core::IStatefulEvent<bool>& Quarvex::IsBannerShown() {
    if (Brevanto::Core::IAdsManager* ads = AdsOrNull()) return ads->BannerShown();
    StatefulEvent<bool>& fallback = State().bannerWithoutAds;
    fallback.SetValueWithoutNotify(false);
    return fallback;
}

void Quarvex::SetAdsRemoved(std::function<bool()> adsAreRemoved) {
    State().adsAreRemoved = std::move(adsAreRemoved);
    if (AdsAreRemoved()) SetBannerShown(false);
}

// ---- tests ----

void Quarvex::ResetForTests() {
    FacadeState& state = State();
    StopFollowingLogin();
    state.achievementUpdated.Disconnect();
    state.questUpdated.Disconnect();
    QuarvexApp::Unload();
    while (Engine::GameObject* boot =
               Engine::GameObject::FindByName(Brevanto::Core::ShortTypeName<QuarvexAppBoot>()))
        Engine::DestroyImmediate(boot);
    state.onAchievementOrQuestUpdated.Clear();
    state.onInitialize.Clear();
    state.initialized = false;
    state.initializing = false;
    state.interstitialAfterRewardRefusedCounter = 0;
    state.interstitialAfterRewardWatchedCounter = 0;
    state.config.reset();
    state.adsAreRemoved = {};
    state.connected.SetValueWithoutNotify(false);
    state.liveWithoutTracker.SetValueWithoutNotify(true);
    state.bannerWithoutAds.SetValueWithoutNotify(false);
    ++state.generation;
}

}  // namespace QuarvexSDK
