#pragma once
// ExampleGame: the reward SDK's demo screen. It starts the SDK through the facade, shows the
// Glimmet balance and gives each facade operation a button; the Space key plays the instant
// lottery "test3" and the A key "test". Everything it does is written to the engine's log.
// All references are set in the scene file; a missing one is skipped.
//
// It is a scene component of the application itself, outside the SDK's namespaces.

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promise/IStatefulEvent.h"

namespace Engine::Reflect {
class Registry;
}

class ExampleGame : public Engine::Behaviour {
public:
    static constexpr const char* TEST_QUEST = "test_quest";
    static constexpr const char* TEST_ACHIEVEMENT = "test_achievement";
    static constexpr const char* SPACE_LOTTERY = "test3";
    static constexpr const char* A_LOTTERY = "test";
    // The lottery whose lock both keys report.
    static constexpr const char* LOCKED_LOTTERY = "test";
    static constexpr const char* INIT_SUCCESS_LINE = "QUARVEX: Initialized successfully!";
    static constexpr const char* INIT_FAILURE_LINE = "QUARVEX: Intialization failed: ";
    static constexpr const char* DISCONNECTED_TEXT = "Disconnected";
    // Seconds until the demo's notification.
    static constexpr int NOTIFICATION_DELAY_SECONDS = 60;
    static constexpr const char* DEMO_MESSAGE = "Hello from the Quarvex SDK demo!";

    Engine::WeakHandle<Engine::GameObject> loadingObject;
    Engine::WeakHandle<Engine::GameObject> mainScreen;
    Engine::WeakHandle<Engine::UI::Text> glimmetsAmountText;
    Engine::WeakHandle<Engine::UI::Text> errorText;
    Engine::WeakHandle<Engine::UI::Button> incrementQuestButton;
    Engine::WeakHandle<Engine::UI::Button> incrementAchievementButton;
    Engine::WeakHandle<Engine::UI::Button> showProgressButton;
    Engine::WeakHandle<Engine::UI::Button> watchRewardedAdButton;
    Engine::WeakHandle<Engine::UI::Button> watchInterstitialAdButton;
    Engine::WeakHandle<Engine::UI::Button> toggleBanner;
    Engine::WeakHandle<Engine::UI::Button> retryButton;
    Engine::WeakHandle<Engine::UI::Button> showRateUs;
    Engine::WeakHandle<Engine::UI::Button> spendGlimmet;
    // The facade's other windows and settings.
    Engine::WeakHandle<Engine::UI::Button> showFortuneWheelButton;
    Engine::WeakHandle<Engine::UI::Button> showMessageButton;
    Engine::WeakHandle<Engine::UI::Button> languageButton;
    Engine::WeakHandle<Engine::UI::Button> notificationButton;
    // The last thing the demo logged, for a developer watching the screen rather than the log.
    Engine::WeakHandle<Engine::UI::Text> statusText;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

    // The last line shown in statusText.
    const std::string& Status() const { return status_; }

private:
    void Initialize();
    void OnInitialized();
    void OnInitializationFailed(const std::exception_ptr& error);
    void OnConnectionChanged(bool connected);
    void ShowGlimmets(int amount);

    void IncrementQuest();
    void IncrementAchievement();
    void WatchRewardedAd();
    void WatchInterstitialAd();
    void ToggleBanner();
    void SpendGlimmet();
    void NextLanguage();
    void ScheduleNotification();
    void EnrollLottery(const std::string& id);

    void Message(const std::string& text);
    void Log(const std::string& line);
    void LogError(const std::string& line);
    void ShowStatus(const std::string& line);

    // Outlives this component in the callbacks it hands out; false once it is destroyed.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Brevanto::Core::ValueHanlder<bool> connectedHandler_;
    Brevanto::Core::ValueHanlder<int> glimmetsHandler_;
    Brevanto::Core::IStatefulEvent<int>* glimmets_ = nullptr;
    Engine::Connection lotteryConnection_;
    std::string status_;
};

// Registers ExampleGame under its own name.
void RegisterDemoTypes(Engine::Reflect::Registry& registry);
