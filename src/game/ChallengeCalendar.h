#pragma once
// The daily-challenge calendar: a panel sliding in from the top with a run of 30 days (the
// challenges completed, the next one, played after a rewarded ad, and the locked ones), the
// count out of 30 with its bar, and seven medals that open at 3, 9, 14, 18, 21, 25 and 30
// completed challenges. One of the interface's own panels, driven by UISystem.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace Engine::UI {
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI

class UISystem;

class ChallengeCalendar : public Engine::Behaviour {
public:
    enum DayStatus : int { Play = 0, PlayAgain = 1, Complete = 2, Locked = 3 };
    static constexpr int DAYS = 30;
    static constexpr int MEDALS = 7;
    // The completed-challenge counts at which the medals open.
    static constexpr std::array<int, MEDALS> MEDAL_AT{3, 9, 14, 18, 21, 25, 30};

    UISystem* UI = nullptr;
    Engine::UI::RectTransform* DC = nullptr;
    float DCYPos = 0.0f;
    float DCYPosHidden = 1400.0f;
    Engine::UI::Text* DCReachDays = nullptr;
    std::vector<Engine::GameObject*> DCDays;
    std::array<Engine::GameObject*, MEDALS> DCMedalsLocker{};
    std::array<Engine::UI::SpritePtr, MEDALS> DCMedalsIcons{};
    Engine::UI::Image* DCFillingAmount = nullptr;

    // Builds the panel (closed) under `root` for `ui`.
    static ChallengeCalendar* Build(Engine::GameObject* root, UISystem* ui);
    // The medal won at `completed` challenges, or -1.
    static int MedalFor(int completed);

    void OpenDC();
    void GenerateDCUI();
    void DCItemPrepareStatus(int itemIndex, int status);
    void PlayChallenge();
    void CompleteChallenge();
    bool ChallengePending() const { return pending_; }

    void Update() override;

private:
    bool pending_ = false;
};
