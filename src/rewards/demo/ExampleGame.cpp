#include "rewards/demo/ExampleGame.h"

#include <exception>
#include <vector>

#include "core/App.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/INotificationsManager.h"
#include "platform/device/SystemLanguage.h"
#include "platform/input/Input.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/reflect/HandleTraits.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "promise/ExceptionMessage.h"
#include "rewards/lottery/Lottery.h"
#include "rewards/sdk/Quarvex.h"
#include "rewards/sdk/QuarvexApp.h"

namespace {

using QuarvexSDK::Quarvex;
namespace Lottery = QuarvexSDK::Lottery;

void SetShown(const Engine::WeakHandle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* target = object.Get()) target->SetActive(shown);
}

template <class T>
void SetShown(const Engine::WeakHandle<T>& component, bool shown) {
    if (T* target = component.Get()) target->GameObject()->SetActive(shown);
}

void SetText(const Engine::WeakHandle<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* target = label.Get()) target->SetText(text);
}

void SetLabel(const Engine::WeakHandle<Engine::UI::Button>& button, const std::string& text) {
    Engine::UI::Button* target = button.Get();
    if (target == nullptr) return;
    if (auto* label = target->GameObject()->GetComponentInChildren<Engine::UI::Text>()) label->SetText(text);
}

// Runs `action` on a click while the component lives.
template <class Action>
void OnClick(const Engine::WeakHandle<Engine::UI::Button>& button, const std::shared_ptr<bool>& alive,
             Action action) {
    Engine::UI::Button* target = button.Get();
    if (target == nullptr) return;
    std::weak_ptr<bool> token = alive;
    target->OnClick().AddListener([token, action] {
        if (auto living = token.lock(); living && *living) action();
    });
}

}  // namespace

void ExampleGame::Start() {
    OnClick(incrementQuestButton, alive_, [this] { IncrementQuest(); });
    OnClick(incrementAchievementButton, alive_, [this] { IncrementAchievement(); });
    OnClick(showProgressButton, alive_, [] { Quarvex::OpenInterface(); });
    OnClick(watchRewardedAdButton, alive_, [this] { WatchRewardedAd(); });
    OnClick(watchInterstitialAdButton, alive_, [this] { WatchInterstitialAd(); });
    OnClick(toggleBanner, alive_, [this] { ToggleBanner(); });
    OnClick(retryButton, alive_, [this] {
        try {
            Quarvex::Reconnect();
        } catch (...) {
            // Before the SDK ever started there is nothing to reconnect: the refusal is shown,
            // and the start-up itself is tried again so that the button still retries.
            const std::string refusal = Brevanto::Promises::ExceptionMessage(std::current_exception());
            LogError(refusal);
            Initialize();
        }
    });
    OnClick(spendGlimmet, alive_, [this] { SpendGlimmet(); });
    OnClick(showRateUs, alive_, [] { Quarvex::ShowRateUsWindow(); });
    OnClick(showFortuneWheelButton, alive_, [] { Quarvex::ShowFortuneWheel(); });
    OnClick(showMessageButton, alive_, [this] { Message(DEMO_MESSAGE); });
    OnClick(languageButton, alive_, [this] { NextLanguage(); });
    OnClick(notificationButton, alive_, [this] { ScheduleNotification(); });

    std::weak_ptr<bool> token = alive_;
    connectedHandler_ = Brevanto::Core::ValueHanlder<bool>::Bind(this, [this, token](bool connected) {
        if (auto living = token.lock(); living && *living) OnConnectionChanged(connected);
    });
    Quarvex::Connected().AddOnValueChanged(connectedHandler_);
    Initialize();
}

void ExampleGame::Initialize() {
    SetShown(retryButton, false);
    SetShown(mainScreen, false);
    SetShown(errorText, false);
    SetShown(loadingObject, true);
    std::weak_ptr<bool> token = alive_;
    Quarvex::Init(
        [this, token] {
            if (auto living = token.lock(); living && *living) OnInitialized();
        },
        [this, token](const std::exception_ptr& error) {
            if (auto living = token.lock(); living && *living) OnInitializationFailed(error);
        });
    auto lottery = Lottery::Lottery::Init();
    // A failed start-up of the service follows the SDK's own, which is reported above.
    lottery->Catch([](const std::exception_ptr&) {});
    lottery->Done([this, token] {
        auto living = token.lock();
        if (!living || !*living) return;
        lotteryConnection_ = Lottery::InstantLotteryHandler::OnInstantLotteryChanged().Subscribe(
            [this, token](const Lottery::Models::InstantLotteryState& state) {
                if (auto alive = token.lock(); alive && *alive)
                    Log("changed: " + Engine::Json::ToJson(state));
            });
    });
}

void ExampleGame::OnInitialized() {
    SetShown(loadingObject, false);
    SetShown(mainScreen, true);
    try {
        Brevanto::Core::IStatefulEvent<int>& glimmets = Quarvex::Glimmets();
        if (glimmets_ == nullptr) {
            std::weak_ptr<bool> token = alive_;
            glimmetsHandler_ = Brevanto::Core::ValueHanlder<int>::Bind(this, [this, token](int amount) {
                if (auto living = token.lock(); living && *living) ShowGlimmets(amount);
            });
            glimmets.AddOnValueChanged(glimmetsHandler_);
            glimmets_ = &glimmets;
        }
        ShowGlimmets(glimmets.Value());
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
    }
    if (languageButton.Get() != nullptr) {
        if (Brevanto::Core::ILocalizationManager* local = QuarvexSDK::QuarvexApp::Main().Local())
            SetLabel(languageButton, std::string("Language: ") +
                                         Engine::Device::SystemLanguageName(local->CurrentLanguage()));
    }
    Log(INIT_SUCCESS_LINE);
    // Started without a connection (the back-end unreachable): the facade wrote the flag just
    // before this callback, so its disconnected look would be covered by the main screen.
    if (!Quarvex::Connected().Value()) OnConnectionChanged(false);
}

void ExampleGame::OnInitializationFailed(const std::exception_ptr& error) {
    const std::string message = Brevanto::Promises::ExceptionMessage(error);
    SetShown(mainScreen, false);
    SetShown(loadingObject, false);
    SetText(errorText, message);
    SetShown(errorText, true);
    SetShown(retryButton, true);
    LogError(INIT_FAILURE_LINE + message);
}

void ExampleGame::OnConnectionChanged(bool connected) {
    // A failed start-up also writes false; its own error text (the reason) stays on screen.
    if (!Quarvex::Initialized()) return;
    if (connected) {
        SetShown(errorText, false);
        SetShown(retryButton, false);
        SetShown(loadingObject, false);
        SetShown(mainScreen, true);
    } else {
        SetShown(loadingObject, false);
        SetText(errorText, DISCONNECTED_TEXT);
        SetShown(errorText, true);
        SetShown(retryButton, true);
        SetShown(mainScreen, false);
    }
}

void ExampleGame::ShowGlimmets(int amount) {
    SetText(glimmetsAmountText, std::to_string(amount));
}

void ExampleGame::IncrementQuest() {
    Engine::WeakHandle<Engine::UI::Button> button = incrementQuestButton;
    if (Engine::UI::Button* target = button.Get()) target->SetInteractable(false);
    std::weak_ptr<bool> token = alive_;
    Quarvex::IncrementQuest(TEST_QUEST, 1)
        ->Then(
            [this, token, button] {
                if (Engine::UI::Button* target = button.Get()) target->SetInteractable(true);
                if (auto living = token.lock(); living && *living) Log("Quest incremented!");
            },
            [this, token, button](const std::exception_ptr& error) {
                if (Engine::UI::Button* target = button.Get()) target->SetInteractable(true);
                Engine::Log::Exception(error);
                if (auto living = token.lock(); living && *living)
                    ShowStatus(Brevanto::Promises::ExceptionMessage(error));
            });
}

void ExampleGame::IncrementAchievement() {
    Engine::WeakHandle<Engine::UI::Button> button = incrementAchievementButton;
    if (Engine::UI::Button* target = button.Get()) target->SetInteractable(false);
    std::weak_ptr<bool> token = alive_;
    Quarvex::IncrementAchievement(TEST_ACHIEVEMENT, 1)
        ->Then(
            [this, token, button] {
                if (Engine::UI::Button* target = button.Get()) target->SetInteractable(true);
                if (auto living = token.lock(); living && *living) Log("Achievement incremented!");
            },
            [this, token, button](const std::exception_ptr& error) {
                if (Engine::UI::Button* target = button.Get()) target->SetInteractable(true);
                Engine::Log::Exception(error);
                if (auto living = token.lock(); living && *living)
                    ShowStatus(Brevanto::Promises::ExceptionMessage(error));
            });
}

void ExampleGame::WatchRewardedAd() {
    std::weak_ptr<bool> token = alive_;
    Quarvex::ShowRewardedAd(std::nullopt, true)->Done([this, token](const bool& rewarded) {
        if (auto living = token.lock(); living && *living)
            Message(std::string("rewarded: ") + (rewarded ? "True" : "False"));
    });
}

void ExampleGame::WatchInterstitialAd() {
    std::weak_ptr<bool> token = alive_;
    auto shown = Quarvex::ShowInterstitialAfterRewardedAdRefused(std::nullopt);
    shown->Done([this, token] {
        if (auto living = token.lock(); living && *living) Message("interstitial shown");
    });
    shown->Catch([this, token](const std::exception_ptr& error) {
        if (auto living = token.lock(); living && *living)
            Message(Brevanto::Promises::ExceptionMessage(error));
    });
}

void ExampleGame::ToggleBanner() {
    const bool shown = !Quarvex::IsBannerShown().Value();
    Quarvex::SetBannerShown(shown);
    ShowStatus(std::string("banner: ") + (Quarvex::IsBannerShown().Value() ? "shown" : "hidden"));
}

void ExampleGame::SpendGlimmet() {
    std::weak_ptr<bool> token = alive_;
    Quarvex::SpendGlimmets(1)->Done([this, token](const bool& spent) {
        if (auto living = token.lock(); living && *living)
            Log(std::string("spent: ") + (spent ? "True" : "False"));
    });
}

void ExampleGame::NextLanguage() {
    const std::vector<Brevanto::Core::AppLanguage> languages = Quarvex::GetAvailableLanguages();
    Brevanto::Core::ILocalizationManager* local = QuarvexSDK::QuarvexApp::Main().Local();
    if (languages.empty() || local == nullptr) {
        LogError("language: no languages are available");
        return;
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i] == local->CurrentLanguage()) next = (i + 1) % languages.size();
    Quarvex::SetLanguage(languages[next]);
    const std::string name = Engine::Device::SystemLanguageName(languages[next]);
    SetLabel(languageButton, "Language: " + name);
    Log("language: " + name);
}

void ExampleGame::ScheduleNotification() {
    if (QuarvexSDK::QuarvexApp::Main().Notifications() == nullptr) {
        LogError("notification: this build has no notifications module, nothing is scheduled");
        return;
    }
    Quarvex::ScheduleNotification("daily_quest_notification_msg", "daily_quest_notification_desc",
                                  NOTIFICATION_DELAY_SECONDS);
    Log("notification: scheduled in " + std::to_string(NOTIFICATION_DELAY_SECONDS) + " s");
}

void ExampleGame::Update() {
    std::string lottery;
    if (Engine::Input::GetKeyDown(Engine::Input::KeyCode::Space)) lottery = SPACE_LOTTERY;
    if (Engine::Input::GetKeyDown(Engine::Input::KeyCode::A)) lottery = A_LOTTERY;
    if (!lottery.empty()) EnrollLottery(lottery);
}

void ExampleGame::EnrollLottery(const std::string& id) {
    if (!Lottery::Lottery::Initialized()) {
        LogError(Lottery::Lottery::NotInitializedException().what());
        return;
    }
    std::weak_ptr<bool> token = alive_;
    Lottery::Lottery::Instant().Enroll(id)->Done([this, token](const Lottery::Models::LotteryResult& result) {
        if (auto living = token.lock(); !living || !*living) return;
        Log(std::string(Lottery::Models::LotteryResultTypeName(result.type)) + " " +
            std::to_string(result.rewardAmount));
        if (!Lottery::Lottery::Initialized()) return;
        std::pair<int, int> progress;
        if (Lottery::Lottery::Instant().IsLocked(LOCKED_LOTTERY, progress))
            LogError("locked: " + std::to_string(progress.first) + ", " + std::to_string(progress.second));
        else
            LogError("not locked");
    });
}

void ExampleGame::Message(const std::string& text) {
    ShowStatus(text);
    Quarvex::ShowMessage(text);
}

void ExampleGame::Log(const std::string& line) {
    Engine::Log::Message(line);
    ShowStatus(line);
}

void ExampleGame::LogError(const std::string& line) {
    Engine::Log::Error(line);
    ShowStatus(line);
}

void ExampleGame::ShowStatus(const std::string& line) {
    status_ = line;
    SetText(statusText, line);
}

void ExampleGame::OnDestroy() {
    *alive_ = false;
    Quarvex::Connected().RemoveOnValueChanged(connectedHandler_);
    if (glimmets_ != nullptr) {
        try {
            // The wallet's flag lives as long as the application; it may be gone already.
            if (Brevanto::Core::App<>::Initialized())
                Quarvex::Glimmets().RemoveOnValueChanged(glimmetsHandler_);
        } catch (...) {
        }
        glimmets_ = nullptr;
    }
    lotteryConnection_.Disconnect();
}

void ExampleGame::VisitFields(Engine::Reflect::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("loadingObject", loadingObject);
    v.Field("mainScreen", mainScreen);
    v.Field("glimmetsAmountText", glimmetsAmountText);
    v.Field("errorText", errorText);
    v.Field("incrementQuestButton", incrementQuestButton);
    v.Field("incrementAchievementButton", incrementAchievementButton);
    v.Field("showProgressButton", showProgressButton);
    v.Field("watchRewardedAdButton", watchRewardedAdButton);
    v.Field("watchInterstitialAdButton", watchInterstitialAdButton);
    v.Field("toggleBanner", toggleBanner);
    v.Field("retryButton", retryButton);
    v.Field("showRateUs", showRateUs);
    v.Field("spendGlimmet", spendGlimmet);
    v.Field("showFortuneWheelButton", showFortuneWheelButton);
    v.Field("showMessageButton", showMessageButton);
    v.Field("languageButton", languageButton);
    v.Field("notificationButton", notificationButton);
    v.Field("statusText", statusText);
}

void RegisterDemoTypes(Engine::Reflect::Registry& registry) {
    registry.Register<ExampleGame>("ExampleGame").Base<Engine::Behaviour>();
}
