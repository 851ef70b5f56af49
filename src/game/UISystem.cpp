/*
 * Builds the interface's play, win and fail screens in code and keeps them in step with the level.
 * Build creates the object tree and wires each button to a handler; Start then shows the state the
 * level is in and lifts the opening cover. After that UpdateUIState is the switch between screens:
 * it turns them all off, then turns on the one for the given state, through GameFail or GameWin
 * where there is more to fill in. The fail countdown, the flash and the fade-in run as routines,
 * while Update flies the bonus coins and pays for them. Level, SaveSystem and most widget pointers
 * may be null, so handlers test them before use.
 */
#include "game/UISystem.h"

#include <algorithm>
#include <cmath>

#include "game/ChestRoom.h"
#include "game/FireBase.h"
#include "game/GameAds.h"
#include "game/GameBackKey.h"
#include "game/GameEffects.h"
#include "game/SaveSystem.h"
#include "game/UiSprites.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace UI = Engine::UI;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

Engine::WeakHandle<UISystem> UISystem::instance_;

namespace {

// The game's interface colours.
const Color INK{0.10f, 0.11f, 0.20f, 1.0f};
const Color CARD{1.0f, 1.0f, 1.0f, 0.94f};
const Color ACCENT{1.0f, 0.42f, 0.36f, 1.0f};
const Color GOLD{1.0f, 0.78f, 0.20f, 1.0f};
const Color GREEN{0.20f, 0.78f, 0.52f, 1.0f};
const Color DIM{0.10f, 0.11f, 0.22f, 0.72f};

// Both anchors are the same point, so `size` is the real size and `position` is the pivot's offset
// from that point of the parent. With anchor {0.5, 1}, for example, a negative y moves down from
// the top edge.
UI::RectTransform* Rect(const std::string& name, Engine::GameObject* parent, Vector2 anchor, Vector2 position,
                        Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<UI::RectTransform>();
    rect->SetLayout(anchor, anchor, pivot, position, size);
    return rect;
}

// Anchors at opposite corners with a zero size delta make the object fill its parent at any screen
// size.
UI::RectTransform* Stretch(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<UI::RectTransform>();
    rect->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return rect;
}

// Panels, buttons and markers have rounded corners (small ones are round); screen-wide covers
// stay plain.
void Round(UI::Image* image, Vector2 size) {
    if (size.x > 1000.0f || size.y > 1000.0f) return;
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    const int shorter = std::min(w, h);
    // The radius is half the shorter side up to 44, then three tenths of it kept within 12 to 28.
    // A 58x30 slot gets 15, a 170x56 box gets 16, and a 380x100 panel would get 30 but is held to
    // 28.
    image->SetSprite(
        UiSprites::Rounded(w, h, shorter <= 44 ? shorter / 2 : std::clamp(shorter * 3 / 10, 12, 28)));
}

// Takes no raycasts, so a box laid over a button does not swallow its taps. A box that has to be
// tapped needs that turned back on.
UI::Image* Box(const std::string& name, Engine::GameObject* parent, Vector2 anchor, Vector2 position,
               Vector2 size, Color color) {
    auto* image = Rect(name, parent, anchor, position, size)->GameObject()->AddComponent<UI::Image>();
    Round(image, size);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

UI::Text* Label(const std::string& name, Engine::GameObject* parent, Vector2 anchor, Vector2 position,
                Vector2 size, const std::string& text, int fontSize, Color color, bool bold = false) {
    auto* label = Rect(name, parent, anchor, position, size)->GameObject()->AddComponent<UI::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    if (bold) label->SetFontStyle(UI::Text::FontStyle::Bold);
    return label;
}

// Adds its own image instead of going through Box, because Box turns raycasts off and the button
// needs its image to be hit. The label covers the whole button but lets taps through.
Engine::GameObject* ButtonBox(const std::string& name, Engine::GameObject* parent, Vector2 anchor,
                              Vector2 position, Vector2 size, Color color, const std::string& text,
                              std::function<void()> onClick) {
    auto* rect = Rect(name, parent, anchor, position, size);
    auto* image = rect->GameObject()->AddComponent<UI::Image>();
    Round(image, size);
    image->SetColor(color);
    auto* button = rect->GameObject()->AddComponent<UI::Button>();
    button->OnClick().AddListener(std::move(onClick));
    Label("Text", rect->GameObject(), {0.5f, 0.5f}, {0, 0}, size, text, 34, Color::White(), true);
    return rect->GameObject();
}

// Drum-progress dots: one child per drum, each with an image lit for the drum being played.
Engine::GameObject* Dots(const std::string& name, Engine::GameObject* parent, Vector2 anchor,
                         Vector2 position, int count) {
    auto* rect = Rect(name, parent, anchor, position, {static_cast<float>(count) * 56.0f, 40});
    for (int i = 0; i < count; ++i) {
        // Centres the row on its parent with 56 between dots: two dots stand at -28 and 28, three
        // at -56, 0 and 56.
        const float x = (static_cast<float>(i) - (static_cast<float>(count) - 1.0f) * 0.5f) * 56.0f;
        auto* back = Box("Drum " + std::to_string(i + 1), rect->GameObject(), {0.5f, 0.5f}, {x, 0}, {40, 40},
                         {1, 1, 1, 0.35f});
        // ShowDots finds the marker as the dot's first child, so nothing may be added to `back`
        // before it.
        Box("Marker", back->GameObject(), {0.5f, 0.5f}, {0, 0}, {40, 40}, ACCENT);
    }
    return rect->GameObject();
}

// `partIndex` counts from zero, and the dots up to and including it are lit: index 1 in a row of
// three lights the first two. A negative index lights none.
void ShowDots(Engine::GameObject* dots, int partIndex) {
    if (!dots) return;
    for (int i = 0; i < dots->ChildCount(); ++i) {
        Engine::GameObject* marker = dots->Child(i)->ChildCount() > 0 ? dots->Child(i)->Child(0) : nullptr;
        if (marker)
            if (auto* image = marker->GetComponent<UI::Image>()) image->SetEnabled(i <= partIndex);
    }
}

}  // namespace

// Expects to run once per canvas, with `level` allowed to be null. The button handlers hold the
// component's raw pointer, which suits them because the buttons sit below the object that carries
// the component. They read Level when tapped, not when built.
UISystem* UISystem::Build(Engine::GameObject* canvas, LevelSystem* level) {
    Engine::GameObject* root = Stretch("Game Interface", canvas)->GameObject();
    auto* ui = root->AddComponent<UISystem>();
    ui->Level = level;
    root->AddComponent<GameBackKey>();
    UISystem* self = ui;

    // ---- play screen ----
    ui->GameUI = Stretch("GameUI", root)->GameObject();
    Engine::GameObject* top = ui->GameUI;
    ui->CurrentLevel.push_back(
        Label("Level", top, {0.5f, 1}, {0, -300}, {300, 64}, "Level 1", 40, INK, true));
    // The three rows share one position, so only one may be active at a time; UpdateLevelState
    // picks it by the number of drums.
    ui->LevelX1 = Dots("LevelX1", top, {0.5f, 1}, {0, -360}, 1);
    ui->LevelX2 = Dots("LevelX2", top, {0.5f, 1}, {0, -360}, 2);
    ui->LevelX3 = Dots("LevelX3", top, {0.5f, 1}, {0, -360}, 3);
    auto* coins = Box("Coins", top, {0, 1}, {110, -300}, {170, 56}, DIM);
    Box("Coin", coins->GameObject(), {0, 0.5f}, {28, 0}, {34, 34}, GOLD);
    ui->MoneyField =
        Label("MoneyField", coins->GameObject(), {0.5f, 0.5f}, {18, 0}, {120, 56}, "0", 32, GOLD, true);
    // The coin counter doubles as the place the flying bonus coins head for in Update.
    ui->BonusLevelCoinTarget = coins->GameObject();
    auto* score = Box("Score", top, {1, 1}, {-110, -300}, {170, 56}, DIM);
    ui->CurrentScoreField = Label("CurrentScoreField", score->GameObject(), {0.5f, 0.5f}, {0, 0}, {160, 56},
                                  "0", 32, Color::White(), true);

    ui->NearMissPanel = Rect("NearMissPanel", top, {0.5f, 0}, {0, 110}, {380, 100})->GameObject();
    auto* meter = ui->NearMissPanel->AddComponent<UI::Image>();
    Round(meter, {380, 100});
    meter->SetColor(DIM);
    // The empty slots the meter fills.
    for (int i = 0; i < 5; ++i)
        Box("Slot" + std::to_string(i + 1), ui->NearMissPanel, {0.5f, 0},
            {static_cast<float>(i - 2) * 66.0f, 36}, {58, 30}, {1, 1, 1, 0.18f});
    ui->NearMissPanel->AddComponent<UI::Button>()->OnClick().AddListener([self] {
        if (self->Level) self->Level->StartNearMissEffect();
    });
    ui->NearMissPanel->AddComponent<ScalePulsatorAnimation>()->Size = 0.08f;
    Label("Caption", ui->NearMissPanel, {0.5f, 1}, {0, -22}, {360, 36}, "NEAR MISS", 26, Color::White(),
          true);
    // The gold segments use the same positions and size as the slots above, so hiding one uncovers
    // its empty slot. The centres run from -132 to 132 in steps of 66, which leaves a gap of 8
    // between the 58-wide pieces. A change to one loop has to be made in the other.
    for (int i = 0; i < 5; ++i) {
        ui->NearMissSegments[i] = Box("NearMiss" + std::to_string(i + 1), ui->NearMissPanel, {0.5f, 0},
                                      {static_cast<float>(i - 2) * 66.0f, 36}, {58, 30}, GOLD)
                                      ->GameObject();
    }
    ui->NearMissCounter =
        Label("NearMissCounter", ui->NearMissPanel, {1, 1}, {-26, -22}, {40, 36}, "0", 26, GOLD);
    ui->NearMissPreset =
        Label("NearMissPreset", top, {0.5f, 0.5f}, {0, 120}, {360, 70}, "NEAR MISS!", 44, GOLD, true)
            ->GameObject();
    ui->NearMissPreset->SetActive(false);
    ui->PanelBeforePlaying =
        Box("PanelBeforePlaying", top, {0.5f, 1}, {0, -430}, {330, 64}, DIM)->GameObject();
    Label("Hint", ui->PanelBeforePlaying, {0.5f, 0.5f}, {0, 0}, {330, 64}, "HOLD TO SHOOT", 32,
          Color::White(), true);
    // Both names now point at one object. UpdateUIState sets the two in turn, so it must give them
    // the same value, or the second call would undo the first.
    ui->BonusLevelPanel = ui->NearMissPanel;
    ui->GainMoneyPerLevelPanel =
        Rect("GainMoneyPerLevelPanel", top, {0.5f, 0}, {0, 150}, {10, 10})->GameObject();
    ui->BonusLevelCoinSource =
        Box("BonusLevelCoinSource", top, {0.5f, 0.5f}, {0, 40}, {40, 40}, GOLD)->GameObject();
    // Stays hidden; SpawnMovingCoin uses just its position and its parent.
    ui->BonusLevelCoinSource->SetActive(false);

    // ---- win screen ----
    ui->WinUI = Stretch("WinUI", root)->GameObject();
    ui->WinUI->AddComponent<UI::Image>()->SetColor({0.05f, 0.06f, 0.14f, 0.6f});
    auto* winCard = Box("Card", ui->WinUI, {0.5f, 0.5f}, {0, 20}, {460, 560}, CARD)->GameObject();
    // The normal and the challenge title lie on top of each other; GameWin shows one and hides the
    // other.
    ui->NormalLevelWin = Rect("NormalLevelWin", winCard, {0.5f, 1}, {0, -80}, {440, 90})->GameObject();
    ui->CurrentLevel_Win = Label("CurrentLevel_Win", ui->NormalLevelWin, {0.5f, 0.5f}, {0, 0}, {440, 90},
                                 "Level 1", 52, INK, true);
    ui->DailyChallengeLevelWin =
        Label("DailyChallengeLevelWin", winCard, {0.5f, 1}, {0, -80}, {440, 90}, "Challenge", 52, INK, true)
            ->GameObject();
    Label("Complete", winCard, {0.5f, 1}, {0, -150}, {440, 50}, "COMPLETE!", 40, GREEN, true);
    ui->TopScore = Label("TopScore", winCard, {0.5f, 1}, {0, -210}, {440, 44}, "Best 0", 30, INK);
    for (int i = 0; i < 3; ++i)
        ui->BonusLevelPart[i] = Box("BonusLevelPart" + std::to_string(i + 1), winCard, {0.5f, 1},
                                    {static_cast<float>(i - 1) * 76.0f, -280}, {64, 24}, GOLD)
                                    ->GameObject();
    ui->GainMoneyPerLevelCount =
        Label("GainMoneyPerLevelCount", winCard, {0.5f, 1}, {0, -290}, {440, 56}, "", 40, GOLD, true);
    ui->GainMedalIcon = Box("GainMedalIcon", winCard, {1, 1}, {-60, -60}, {60, 60}, GOLD)->GameObject();
    ui->GetX2Button =
        ButtonBox("GetX2Button", winCard, {0.5f, 0}, {0, 170}, {360, 80}, GOLD, "x2 COINS", [self] {
            if (self->Level) self->Level->GetX2Gold();
        });
    ButtonBox("NextLevel", winCard, {0.5f, 0}, {0, 70}, {360, 80}, GREEN, "NEXT",
              [self] { self->RestartGame(); });
    // Paper confetti bursts over the card each time the win screen comes up.
    auto* confetti = Rect("Confetti", ui->WinUI, {0.5f, 0.5f}, {0, 230}, {10, 10})
                         ->GameObject()
                         ->AddComponent<ConfettiBurst>();
    confetti->Colors = {ACCENT, GOLD, GREEN, {0.27f, 0.62f, 1.0f, 1.0f}, {0.66f, 0.42f, 1.0f, 1.0f}};

    // ---- fail screen ----
    ui->FailUI = Stretch("FailUI", root)->GameObject();
    ui->FailUI->AddComponent<UI::Image>()->SetColor({0.05f, 0.06f, 0.14f, 0.6f});
    auto* failCard = Box("Card", ui->FailUI, {0.5f, 0.5f}, {0, 20}, {460, 560}, CARD)->GameObject();
    Label("Title", failCard, {0.5f, 1}, {0, -80}, {440, 90}, "Oops!", 56, ACCENT, true);
    ui->TopScoreFail = Label("TopScoreFail", failCard, {0.5f, 1}, {0, -150}, {440, 44}, "Best 0", 30, INK);
    ui->LastScoreFail = Label("LastScoreFail", failCard, {0.5f, 1}, {0, -195}, {440, 44}, "0", 30, INK);
    ui->LevelX1Fail = Dots("LevelX1Fail", failCard, {0.5f, 1}, {0, -250}, 1);
    ui->LevelX2Fail = Dots("LevelX2Fail", failCard, {0.5f, 1}, {0, -250}, 2);
    ui->LevelX3Fail = Dots("LevelX3Fail", failCard, {0.5f, 1}, {0, -250}, 3);
    ui->ContinueRect = Rect("ContinueRect", failCard, {0.5f, 0}, {0, 190}, {420, 110})->GameObject();
    ui->TimerFillAmount = Box("TimerFillAmount", ui->ContinueRect, {0, 0.5f}, {50, 0}, {80, 80}, GOLD);
    // Fail drives this image by its fill amount, from 1 for a full disc down to 0, which needs the
    // Filled type.
    ui->TimerFillAmount->SetType(UI::Image::Type::Filled);
    ui->TimerFillAmount->SetFillMethod(UI::Image::FillMethod::Radial360);
    ui->TimeLeftText =
        Label("TimeLeftText", ui->ContinueRect, {0, 0.5f}, {50, 0}, {80, 80}, "5", 38, INK, true);
    ButtonBox("Continue", ui->ContinueRect, {1, 0.5f}, {-150, 0}, {280, 80}, GREEN, "CONTINUE",
              [self] { self->ContinueGame(); });
    ButtonBox("Restart", failCard, {0.5f, 0}, {0, 70}, {360, 80}, ACCENT, "RETRY",
              [self] { self->RestartGame(); });

    ui->BuildScreens(root);

    // ---- flash and cover ----
    ui->ShootInBlackEffect = Box("ShootInBlackEffect", root, {0.5f, 0.5f}, {0, 0}, {100, 100}, {1, 1, 1, 0});
    // Starts fully opaque, so the scene is covered until Unfading clears it. At 4000 square it is
    // past the limit in Round and keeps plain corners.
    ui->Fading = Box("Fading", root, {0.5f, 0.5f}, {0, 0}, {4000, 4000}, {0.05f, 0.06f, 0.14f, 1});
    ui->WinUI->SetActive(false);
    ui->FailUI->SetActive(false);
    return ui;
}

void UISystem::Awake() {
    instance_ = WeakAs<UISystem>();
}

// Clears the shared handle only if it still points here. Should another UISystem have gone through
// Awake before this one is destroyed, its registration is kept.
void UISystem::OnDestroy() {
    if (instance_.Get() == this) instance_ = {};
}

// The near-miss meter is set to zero here because Build creates its five segments lit. Unfading
// comes last, so the screens are already in their proper state when the cover begins to clear.
void UISystem::Start() {
    if (PanelBeforePlaying) PanelBeforePlaying->SetActive(true);
    if (Level) UpdateUIState(Level->CurrentLevelState, true);
    UpdateNearMiss(0);
    StartScreens();
    StartRoutine(Unfading());
}

// A bonus or challenge level is named by its kind; a normal one leaves the switch and gets a
// number. The number comes from the saved progress, with the level's own index used when there is
// no save. A null level gives an empty caption.
std::string UISystem::Caption(const LevelSystem* level) {
    if (!level) return "";
    switch (level->LevelType) {
        case LevelSystem::LevelTypes::Bonus:
            return "Bonus";
        case LevelSystem::LevelTypes::Challenge:
            return "Challenge";
        case LevelSystem::LevelTypes::Normal:
            break;
    }
    const SaveSystem* save = SaveSystem::Instance();
    return "Level " + std::to_string(save ? save->CompletedLevel() : level->LevelIndex);
}

void UISystem::UpdateMoneyField() {
    if (!SaveSystem::Instance()) return;
    const std::string coins = std::to_string(SaveSystem::Instance()->CurrentMoney());
    // The play screen and three other panels each show the same balance. Whoever changes the money
    // calls this once and all four agree; without a save they keep their old text.
    for (UI::Text* field : {MoneyField, ShopMoneyText, DCMoneyText, CRMoneyText})
        if (field) field->SetText(coins);
}

// `canContinue` matters for Fail alone, where it decides whether the continue offer is shown.
// Since every screen is turned off first, calling this again with the same state is also how a
// screen is refreshed, and for Fail that restarts the countdown.
void UISystem::UpdateUIState(LevelSystem::LevelState state, bool canContinue) {
    for (UI::Text* label : CurrentLevel)
        if (label) label->SetText(Caption(Level));
    UpdateMoneyField();
    if (GameUI) GameUI->SetActive(false);
    if (FailUI) FailUI->SetActive(false);
    if (WinUI) WinUI->SetActive(false);
    // A missing level counts as a normal one, so the near-miss meter is shown and the bonus money
    // panel is not.
    const bool normal = !Level || Level->LevelType == LevelSystem::LevelTypes::Normal;
    if (NearMissPanel) NearMissPanel->SetActive(normal);
    if (BonusLevelPanel) BonusLevelPanel->SetActive(normal);
    if (GainMoneyPerLevelPanel) GainMoneyPerLevelPanel->SetActive(!normal);
    // The medal is only switched off here. For a challenge it is left as it is, and
    // UpdateGainBonus deals with it once the reward is known.
    if (GainMedalIcon && (!Level || Level->LevelType != LevelSystem::LevelTypes::Challenge))
        GainMedalIcon->SetActive(false);
    switch (state) {
        case LevelSystem::LevelState::Fail:
            GameFail(canContinue);
            break;
        case LevelSystem::LevelState::Win:
            GameWin();
            break;
        case LevelSystem::LevelState::Playing:
            if (GameUI) GameUI->SetActive(true);
            break;
    }
}

void UISystem::UpdateLevelState(int maxParts, int partIndex) {
    Engine::GameObject* play[3] = {LevelX1, LevelX2, LevelX3};
    Engine::GameObject* fail[3] = {LevelX1Fail, LevelX2Fail, LevelX3Fail};
    // One drum picks row 0, two pick row 1, and any other count falls to the row of three, so the
    // index stays within both arrays.
    const int shown = maxParts == 1 ? 0 : (maxParts == 2 ? 1 : 2);
    for (int i = 0; i < 3; ++i) {
        if (play[i]) play[i]->SetActive(i == shown);
        if (fail[i]) fail[i]->SetActive(i == shown);
    }
    // The play and fail rows are updated together, so the fail screen already shows the right
    // progress when it opens. Hidden rows keep old markers, which does no harm as they are set
    // again when chosen.
    ShowDots(play[shown], partIndex);
    ShowDots(fail[shown], partIndex);
}

// A count of 3 lights the first three segments. From 5 up all are lit and the panel pulses, while
// the counter goes on showing the real number.
void UISystem::UpdateNearMiss(int count) {
    if (NearMissPanel)
        if (auto* pulse = NearMissPanel->GetComponent<ScalePulsatorAnimation>()) pulse->Animated = count > 4;
    if (NearMissCounter) NearMissCounter->SetText(std::to_string(count));
    for (int j = 1; j <= 5; ++j)
        if (NearMissSegments[j - 1]) NearMissSegments[j - 1]->SetActive(count >= j);
}

void UISystem::SetCurrentScore(int value) {
    if (CurrentScoreField) CurrentScoreField->SetText(std::to_string(value));
    // Written along with the live score, so GameFail has no need to know the score.
    if (LastScoreFail) LastScoreFail->SetText("Score " + std::to_string(value));
}

void UISystem::GameFail(bool canContinue) {
    if (TopScoreFail && SaveSystem::Instance())
        TopScoreFail->SetText("Best " + std::to_string(SaveSystem::Instance()->TopScore()));
    if (FailUI) FailUI->SetActive(true);
    if (ContinueRect) ContinueRect->SetActive(canContinue);
    // One countdown at a time.
    if (failRoutine_) StopRoutine(failRoutine_);
    // Fail takes one off before it shows anything, so starting at 6 makes the first number 5 and
    // the first fill 5/5.
    timeleft = 6.0f;
    ++countdowns_;
    failRoutine_ = StartRoutine(Fail());
}

// Shows 5, 4, 3, 2, 1, 0 with a one-second wait between them, five waits in all, and then
// withdraws the continue offer. Other methods end it early by setting `timeleft` to -1: the loop
// sees that when its current wait is over, and takes the same way out.
Engine::Routine UISystem::Fail() {
    while (timeleft > 0.0f) {
        timeleft -= 1.0f;
        if (TimerFillAmount) TimerFillAmount->SetFillAmount(timeleft / 5.0f);
        if (TimeLeftText) TimeLeftText->SetText(std::to_string(static_cast<int>(timeleft)));
        if (timeleft > 0.0f) co_await Engine::WaitForSeconds{1.0f};
    }
    if (ContinueRect) ContinueRect->SetActive(false);
    // Forgets the finished routine, so the next GameFail does not try to stop it.
    failRoutine_ = {};
}

void UISystem::GameWin() {
    if (WinUI) WinUI->SetActive(true);
    const SaveSystem* save = SaveSystem::Instance();
    const int level = save ? save->CompletedLevel() : 1;
    if (TopScore && save) TopScore->SetText("Best " + std::to_string(save->TopScore()));
    for (Engine::GameObject* part : BonusLevelPart)
        if (part) part->SetActive(false);
    // Position within a cycle of four levels, from 0 to 3. Level 1 gives 0 and lights the first
    // part, level 2 gives 1 and lights two, level 3 gives 2 and lights all three; level 5 is back
    // at 0.
    const int a = (level - 1) % 4;
    if (a != 3 && BonusLevelPart[0]) BonusLevelPart[0]->SetActive(true);
    if (a > 0 && BonusLevelPart[1]) BonusLevelPart[1]->SetActive(true);
    if (a > 1 && BonusLevelPart[2]) BonusLevelPart[2]->SetActive(true);
    const bool challenge = Level && Level->LevelType == LevelSystem::LevelTypes::Challenge;
    if (NormalLevelWin) NormalLevelWin->SetActive(!challenge);
    if (DailyChallengeLevelWin) DailyChallengeLevelWin->SetActive(challenge);
    if (!challenge && CurrentLevel_Win) CurrentLevel_Win->SetText("Level " + std::to_string(level));
    // Empties the amount left from an earlier win. UpdateGainBonus must therefore be called after
    // the switch to the win screen, or its text is wiped here.
    if (GainMoneyPerLevelCount) GainMoneyPerLevelCount->SetText("");
}

void UISystem::UpdateGainBonus(int gainedMoney) {
    if (GainMoneyPerLevelCount) GainMoneyPerLevelCount->SetText("+" + std::to_string(gainedMoney));
    if (!GainMedalIcon) return;
    if (!Level || Level->LevelType != LevelSystem::LevelTypes::Challenge) {
        GainMedalIcon->SetActive(false);
        return;
    }
    ShowGainMedal(SaveSystem::Instance() ? SaveSystem::Instance()->CompletedChallengeIndex() : 0);
}

void UISystem::ContinueGame() {
    // A second tap while the ad is on its way pays nothing more.
    if (continuePending_ || !Level || Level->CurrentLevelState != LevelSystem::LevelState::Fail ||
        !Level->canContinue)
        return;
    // Set before the ad is asked for, so a callback that runs at once still ends with the flag
    // cleared. While it is set, Back ignores the key as well.
    continuePending_ = true;
    // The callback may come after this interface is gone, for example after a scene change, so it
    // holds a weak handle and does nothing when that is empty.
    auto self = WeakAs<UISystem>();
    GameAds::ShowRewarded([self](bool watched) {
        UISystem* me = self.Get();
        if (!me) return;
        // Cleared before the outcome is looked at, so an ad that was not watched to the end leaves
        // the player free to try again.
        me->continuePending_ = false;
        // The level's state is checked a second time because it may have changed while the ad was
        // up; a level that is no longer failed must not be continued.
        if (!watched || !me->Level || me->Level->CurrentLevelState != LevelSystem::LevelState::Fail) return;
        if (FireBase* fb = FireBase::Instance()) fb->RewardedAd();
        me->timeleft = -1.0f;
        me->Level->Continue();
    });
}

void UISystem::RestartGame() {
    // Ends a countdown that may still be running. On the win screen, where NEXT also comes here,
    // there is normally none and the line has no effect.
    timeleft = -1.0f;
    if (Level) Level->RestartLevel();
}

void UISystem::ContinueBtn(bool state) {
    if (ContinueRect) ContinueRect->SetActive(state);
}

void UISystem::UpdateBeforePlayingUI(bool enable) {
    if (PanelBeforePlaying) PanelBeforePlaying->SetActive(enable);
}

// The hidden preset gives only the starting position. Text, size and colour are set again below,
// so a change to the preset's look has to be repeated here. Returns null when the preset or the
// play screen is missing; without the meter the popup is made with no target to move to.
Engine::GameObject* UISystem::SpawnNearMissPopup() {
    if (!NearMissPreset || !GameUI) return nullptr;
    auto* source = NearMissPreset->GetComponent<UI::RectTransform>();
    auto* rect = Rect("NearMissPopup", GameUI, {0.5f, 0.5f},
                      source ? source->AnchoredPosition() : Vector2(0, 120), {360, 70});
    auto* label = rect->GameObject()->AddComponent<UI::Text>();
    label->SetText("NEAR MISS!");
    label->SetFontSize(44);
    label->SetFontStyle(UI::Text::FontStyle::Bold);
    label->SetColor(GOLD);
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    auto* popup = rect->GameObject()->AddComponent<NearMiss>();
    popup->MovingTarget = NearMissPanel ? NearMissPanel->GetComponent<UI::RectTransform>() : nullptr;
    return rect->GameObject();
}

void UISystem::SpawnMovingCoin() {
    if (!BonusLevelCoinSource) return;
    auto* rect = Rect("MovingCoin", BonusLevelCoinSource->Parent(), {0.5f, 0.5f}, {0, 40}, {40, 40});
    rect->GameObject()->AddComponent<UI::Image>()->SetColor(GOLD);
    // Replaces the layout position given above with the source's world position, since Update
    // moves coins and measures distance in world space.
    rect->SetPosition(BonusLevelCoinSource->Transform()->Position());
    movingCoinsInstances.push_back(rect->GameObject());
}

// The balance grows when a coin arrives, not when it is spawned, so five coins in flight add
// nothing until each one lands with its 5.
void UISystem::Update() {
    if (movingCoinsInstances.empty() || !BonusLevelCoinTarget) return;
    const Engine::Vector3 target = BonusLevelCoinTarget->Transform()->Position();
    const float dt = Engine::Time::DeltaTime();
    // The index moves on only when a coin stays in the list. After an erase the next coin has slid
    // into place `i`, and stepping on would skip it for this frame.
    for (std::size_t i = 0; i < movingCoinsInstances.size();) {
        Engine::GameObject* coin = movingCoinsInstances[i];
        if (!coin || coin->IsDestroyed()) {
            movingCoinsInstances.erase(movingCoinsInstances.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The easing below covers a share of what is left and so gets close without landing
        // exactly; within 0.1 counts as arrived.
        if (glm::length(coin->Transform()->Position() - target) < 0.1f) {
            if (SaveSystem* save = SaveSystem::Instance()) save->SetCurrentMoney(save->CurrentMoney() + 5);
            UpdateMoneyField();
            Engine::Destroy(coin);
            movingCoinsInstances.erase(movingCoinsInstances.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Covers three times the frame time as a share of the remaining distance: a 0.02 s frame
        // moves the coin 6% of the way. The clamp stops it at the target when a frame lasts longer
        // than a third of a second.
        coin->Transform()->SetPosition(
            glm::mix(coin->Transform()->Position(), target, std::clamp(dt * 3.0f, 0.0f, 1.0f)));
        ++i;
    }
}

void UISystem::PrepareDeadRedCircle() {
    // Two flashes at once would both write the size and colour of the same image, so the running
    // one is stopped first.
    if (flashRoutine_) StopRoutine(flashRoutine_);
    flashRoutine_ = StartRoutine(RedCircleOnDead());
}

Engine::Routine UISystem::RedCircleOnDead() {
    co_await Engine::WaitForSeconds{0.01f};
    if (!ShootInBlackEffect) co_return;
    auto* rect = ShootInBlackEffect->GetComponent<UI::RectTransform>();
    rect->SetSizeDelta(blackEffectStartSize);
    ShootInBlackEffect->SetColor(Color::White());
    // Each step closes 40% of the gap, so the end size is approached but not met and the loop
    // needs a tolerance. A gap of 100 goes 60, 36, 21.6 and is below 2 after eight steps, about
    // 0.4 s.
    while (glm::length(rect->SizeDelta() - blackEffectEndSize) > 2.0f) {
        rect->SetSizeDelta(glm::mix(rect->SizeDelta(), blackEffectEndSize, 0.4f));
        co_await Engine::WaitForSeconds{0.05f};
    }
    Color color = ShootInBlackEffect->Color();
    // Colour and alpha shrink together, so the flash darkens while it fades. From full alpha it
    // takes 14 steps of 0.8 to fall below 0.05, about 0.7 s; the line after the loop removes the
    // rest.
    while (color.a > 0.05f) {
        color = Color(color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a * 0.8f);
        ShootInBlackEffect->SetColor(color);
        co_await Engine::WaitForSeconds{0.05f};
    }
    ShootInBlackEffect->SetColor({0, 0, 0, 0});
}

// Holds the game at time scale 0 while the cover clears, so the waits must be realtime ones: a
// scaled wait would not end. With no cover it leaves before touching the time scale. Once the
// scale is 0 the routine has to reach its end, as that is where it is set back to 1.
Engine::Routine UISystem::Unfading() {
    if (!Fading) co_return;
    Fading->GameObject()->SetActive(true);
    Engine::Time::SetTimeScale(0.0f);
    co_await Engine::WaitForSecondsRealtime{0.1f};
    while (Fading->Color().a > 0.1f) {
        Color color = Fading->Color();
        // Goes from 1 down to about 0.1 in steps of 0.05, a little under a second; switching the
        // object off then removes the last faint tint.
        color.a -= 0.05f;
        Fading->SetColor(color);
        co_await Engine::WaitForSecondsRealtime{0.05f};
    }
    Engine::Time::SetTimeScale(1.0f);
    Fading->GameObject()->SetActive(false);
}

// Returns true when the press was used. The order is the rule here: an open chest room, shop or
// challenge screen is closed one per press, and the level's own state is looked at only when none
// is open. During an ad, or while a continue is pending, the press changes nothing.
bool UISystem::Back() {
    if (GameAds::AdShowing() || continuePending_) return false;
    // A screen over the play screen closes first.
    if (Chests && Chests->IsOpen()) {
        Chests->CloseChestRoom();
        return true;
    }
    if (shopOpened) {
        CloseShop();
        return true;
    }
    if (dcOpened) {
        CloseDC();
        return true;
    }
    if (!Level) return false;
    switch (Level->CurrentLevelState) {
        case LevelSystem::LevelState::Fail:
            // Until the fail screen is up (its slow second) there is nothing to go back from.
            if (!FailUI || !FailUI->ActiveSelf()) return false;
            RestartGame();
            return true;
        case LevelSystem::LevelState::Win:
            if (!WinUI || !WinUI->ActiveSelf()) return false;
            RestartGame();
            return true;
        case LevelSystem::LevelState::Playing:
            // Nothing is open over the play screen at this point, so going back means leaving the
            // game.
            Engine::Application::Quit();
            return true;
    }
    return false;
}
