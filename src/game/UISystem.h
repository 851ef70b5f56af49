#pragma once
// The game's interface: the play screen (level caption, coins, score, drum progress, the
// near-miss meter), the win screen with the level's gain and the doubling offer, the fail
// screen with its five-second continue offer, the flying bonus coins, the hit flash and the
// fade-in at start. These are the game's own panels, not windows of the window manager.

#include <cstdint>
#include <string>
#include <vector>

#include "game/LevelSystem.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/WeakHandle.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

class ChallengeCalendar;
class ChestRoom;
class ShopScreen;

class UISystem : public Engine::Behaviour {
public:
    static UISystem* Instance() { return instance_.Get(); }

    LevelSystem* Level = nullptr;
    Engine::UI::Image* Fading = nullptr;
    std::vector<Engine::UI::Text*> CurrentLevel;
    Engine::GameObject* GameUI = nullptr;
    Engine::GameObject* LevelX1 = nullptr;
    Engine::GameObject* LevelX2 = nullptr;
    Engine::GameObject* LevelX3 = nullptr;
    Engine::UI::Text* MoneyField = nullptr;
    Engine::UI::Text* CurrentScoreField = nullptr;
    Engine::UI::Text* NearMissCounter = nullptr;
    Engine::GameObject* NearMissPreset = nullptr;
    Engine::GameObject* NearMissPanel = nullptr;
    Engine::GameObject* NearMissSegments[5] = {};
    Engine::GameObject* PanelBeforePlaying = nullptr;
    Engine::GameObject* BonusLevelCoinSource = nullptr;
    Engine::GameObject* BonusLevelCoinTarget = nullptr;
    Engine::GameObject* WinUI = nullptr;
    Engine::UI::Text* CurrentLevel_Win = nullptr;
    Engine::UI::Text* TopScore = nullptr;
    Engine::UI::Text* GainMoneyPerLevelCount = nullptr;
    Engine::GameObject* BonusLevelPart[3] = {};
    Engine::UI::Image* ShootInBlackEffect = nullptr;
    Engine::GameObject* GainMedalIcon = nullptr;
    Engine::GameObject* NormalLevelWin = nullptr;
    Engine::GameObject* DailyChallengeLevelWin = nullptr;
    Engine::GameObject* GetX2Button = nullptr;
    Engine::GameObject* BonusLevelPanel = nullptr;
    Engine::GameObject* GainMoneyPerLevelPanel = nullptr;
    Engine::GameObject* FailUI = nullptr;
    Engine::GameObject* ContinueRect = nullptr;
    Engine::UI::Image* TimerFillAmount = nullptr;
    Engine::UI::Text* TimeLeftText = nullptr;
    Engine::UI::Text* TopScoreFail = nullptr;
    Engine::UI::Text* LastScoreFail = nullptr;
    Engine::GameObject* LevelX1Fail = nullptr;
    Engine::GameObject* LevelX2Fail = nullptr;
    Engine::GameObject* LevelX3Fail = nullptr;
    float timeleft = -1.0f;
    std::vector<Engine::GameObject*> movingCoinsInstances;
    bool shopOpened = false;
    bool dcOpened = false;
    // The shop, the daily-challenge calendar and the chest room, with their coin counters.
    ShopScreen* ShopPanel = nullptr;
    ChallengeCalendar* Calendar = nullptr;
    ChestRoom* Chests = nullptr;
    Engine::UI::Text* ShopMoneyText = nullptr;
    Engine::UI::Text* DCMoneyText = nullptr;
    Engine::UI::Text* CRMoneyText = nullptr;

    static inline const Engine::Vector2 blackEffectStartSize{100.0f, 100.0f};
    static inline const Engine::Vector2 blackEffectEndSize{200.0f, 200.0f};

    // Builds the screens under `canvas` (the scene's layout) and answers the controller.
    static UISystem* Build(Engine::GameObject* canvas, LevelSystem* level);

    void UpdateUIState(LevelSystem::LevelState state, bool canContinue);
    void UpdateLevelState(int maxParts, int partIndex);
    void UpdateNearMiss(int count);
    void SetCurrentScore(int value);
    void GameFail(bool canContinue);
    void GameWin();
    void UpdateGainBonus(int gainedMoney);
    void ContinueGame();
    void RestartGame();
    void ContinueBtn(bool state);
    void UpdateBeforePlayingUI(bool enable);
    void SpawnMovingCoin();
    // A near-miss popup on the play screen, gliding to the meter.
    Engine::GameObject* SpawnNearMissPopup();
    void PrepareDeadRedCircle();
    void UpdateMoneyField();
    void OpenShop();
    void CloseShop();
    void OpenDC();
    void CloseDC();
    void CreateNewRoomPreset();
    // The back key on the game's panels: nothing while an ad the game asked for is loading or on
    // screen or a screen is on its way; the shop and the calendar close; the fail screen retries
    // (the continue offer is declined); the win screen goes on to the next level; the play screen
    // leaves the game. Answers whether it did something.
    bool Back();
    bool CanShoot() const { return !shopOpened && !dcOpened; }
    bool ContinuePending() const { return continuePending_; }
    // How many times the fail countdown has been started (each fail starts one).
    int CountdownsStarted() const { return countdowns_; }
    bool CountdownRunning() const { return static_cast<bool>(failRoutine_); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine Fail();
    Engine::Routine RedCircleOnDead();
    Engine::Routine Unfading();
    static std::string Caption(const LevelSystem* level);
    // The shop, calendar and chest room with their buttons on the play screen.
    void BuildScreens(Engine::GameObject* root);
    void StartScreens();
    // Shows the medal won at `completed` challenges on the win screen, or hides it.
    void ShowGainMedal(int completed);

    Engine::RoutineHandle failRoutine_;
    Engine::RoutineHandle flashRoutine_;
    bool continuePending_ = false;
    int countdowns_ = 0;
    static Engine::WeakHandle<UISystem> instance_;
};
