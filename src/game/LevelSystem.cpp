/*
 * Runs one level at a time: sets its difficulty, lays out road pieces and drums, then moves it
 * through the playing, win and fail states. A Prepare method fills blackDiffucity and
 * CurrentLevel.Parts, and LayOut turns them into objects; partIndex then selects the current drum
 * in Drums. Update and the drum and player events call in, and timed steps run as coroutines. Each
 * routine carries the levelGeneration_ it started with, and TearDownLevel raises that number, so
 * late work from an old level drops out. Progress, money and top score go through SaveSystem.
 */
#include "game/LevelSystem.h"

#include <algorithm>
#include <cmath>

#include "game/CameraFollow.h"
#include "game/FireBase.h"
#include "game/GameAds.h"
#include "game/PaintBall.h"
#include "game/PlayerSystem.h"
#include "game/SaveSystem.h"
#include "game/UISystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

using Engine::GameObject;

Engine::WeakHandle<LevelSystem> LevelSystem::instance_;

namespace {

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

SaveSystem* Save() {
    return SaveSystem::Instance();
}
int SavedLevel() {
    // Without a save system the game plays as level 1.
    return Save() ? Save()->CompletedLevel() : 1;
}
FireBase* Analytics() {
    return FireBase::Instance();
}

}  // namespace

// ---- formulas ----

LevelSystem::Difficulty LevelSystem::NormalDifficulty(float lvl, float diffucityMultiplayer, int variants) {
    const float n = static_cast<float>(variants);
    // A sawtooth that climbs from 0 to 10 over 30 levels and then falls back, so the variant eases
    // off at times while the other values keep rising. Level 29 gives a = 9.67 and c = 6.9; level
    // 30 gives a = 0 and c = 2.14 (before the cap at n).
    const float a = std::fmod(lvl / 3.0f, 10.0f);
    const float c = Clamp(lvl / 14.0f + a * 0.5f, 0.0f, n);
    // Multipliers up to 2 all end as 1, so the 1.0 passed by CreateNormalLevel leaves the formula
    // unchanged.
    const float m = std::max(1.0f, diffucityMultiplayer * 0.5f);
    // With m = 1 this starts just above 8 and reaches the cap of 50 at level 168. The g factors
    // apply after the clamp, so the third drum can go up to 70.5.
    const float s = Clamp(lvl * 0.25f + m * 8.0f, 8.0f, 50.0f);
    const float f[3] = {1.11f, 1.25f, 1.41f};
    const float g[3] = {1.0f, 1.11f, 1.41f};
    const float r[3] = {lvl / 5.0f, lvl * 0.25f, lvl / 3.0f};
    Difficulty d;
    // One entry per drum, each harder than the last. Level 15 with m = 1 has c = 3.57 and s =
    // 11.75, giving variants 3, 4 and 5 (if n allows) and second arguments 11.75, 13.04 and 16.57.
    for (int k = 0; k < 3; ++k)
        d[k] = Drum::BlockDiffucity(static_cast<int>(Clamp(c * f[k] * m, 0.0f, n)), s * g[k], r[k], r[k]);
    return d;
}

LevelSystem::Difficulty LevelSystem::ChallengeDifficulty(int day, int variants) {
    const float n = static_cast<float>(variants);
    // The variant base repeats every seven days, while s and r keep growing with the day.
    const float c = Clamp(static_cast<float>(day % 7), 0.0f, n);
    // day / 5 is an integer division, so the main part grows in steps of 5 every five days. Day 12
    // gives 2 * 5 + 1.5 = 11.5; day 1 gives 5.125, which the clamp lifts to 8.
    const float s =
        Clamp(static_cast<float>(std::max(1, day / 5) * 5) + static_cast<float>(day) * 0.125f, 8.0f, 50.0f);
    const float f[3] = {1.11f, 1.25f, 1.41f};
    const float g[3] = {1.0f, 1.11f, 1.41f};
    const int r[3] = {day / 5, day / 4, day / 3};
    Difficulty d;
    for (int k = 0; k < 3; ++k)
        d[k] = Drum::BlockDiffucity(static_cast<int>(Clamp(c * f[k], 0.0f, n)), s * g[k],
                                    static_cast<float>(r[k]), static_cast<float>(r[k]));
    return d;
}

// The level factor k is an integer that grows by one every three levels: levels 1 and 2 give 1,
// levels 3 to 5 give 2. The fraction is cut off only after the whole product, so 3 points at level
// 4 with mult 1.1 are 6.6 and score 6.
int LevelSystem::ScoreFor(int count, float mult, int levelIndex) {
    const int k = (levelIndex + 3) / 3;
    return static_cast<int>(mult * static_cast<float>(count) * static_cast<float>(k));
}

// ---- life cycle ----

void LevelSystem::Awake() {
    instance_ = WeakAs<LevelSystem>();
}

void LevelSystem::OnDestroy() {
    // Clears the handle only if it still points here, so a newer instance that has already
    // registered itself stays registered.
    if (instance_.Get() == this) instance_ = {};
}

void LevelSystem::Start() {
    ChooseFirstLevel();
}

void LevelSystem::ChooseFirstLevel() {
    const int level = SavedLevel();
    // A false ClosedChestRoom means a room is due. Setting it back to true uses up the request, so
    // the next start does not build another; WinEffect raises it again.
    if (Save() && !Save()->ClosedChestRoom()) {
        if (UI) UI->CreateNewRoomPreset();
        Save()->SetClosedChestRoom(true);
    }
    if (IsBonusLevel(level))
        PrepareBonusLevel();
    else
        PrepareNormalLevel();
}

void LevelSystem::Update() {
    // A drum that can no longer fill ends the level: no balls left, none in flight, no super
    // ball coming.
    Drum* drum = CurrentDrum();
    // DrumReady keeps this false while the player is still on the way to a drum, when low ammo
    // means nothing yet.
    const bool stuck = CurrentLevelState == LevelState::Playing && Player && Player->DrumReady &&
                       Player->ammo <= 0 && !Player->SuperBallPending() && PaintBall::LiveCount() == 0 &&
                       drum && !drum->Filled() && LevelType != LevelTypes::Bonus;
    if (!stuck) {
        outOfBallsTimer_ = 0.0f;
        return;
    }
    // The condition has to hold for a full second without a break; a single frame where it fails
    // resets the timer to zero.
    outOfBallsTimer_ += Engine::Time::DeltaTime();
    if (outOfBallsTimer_ >= 1.0f) {
        outOfBallsTimer_ = 0.0f;
        GameFail();
    }
}

// ---- building ----

void LevelSystem::CreateNormalLevel(int level) {
    SetDiffucity(static_cast<float>(std::max(level, 1)), 1.0f);
    CurrentLevel.Parts = 2;
}

void LevelSystem::CreateBonusLevel(int) {
    CurrentLevel.Parts = 1;
}

void LevelSystem::CreateChallengeLevel(int day) {
    SetChallengeDiffucity(day);
    CurrentLevel.Parts = 3;
}

void LevelSystem::SetPipeColor(int index) {
    // An empty palette leaves the pipe as it is.
    if (!OutsidePipeMaterial || !OutsidePalette || OutsidePalette->DrumColors.empty()) return;
    const int count = static_cast<int>(OutsidePalette->DrumColors.size());
    // The second modulo handles negative indexes, since % keeps the sign in C++: with 4 colors,
    // index -1 becomes (-1 + 4) % 4 = 3.
    const int i = ((index % count) + count) % count;
    OutsidePipeMaterial->SetColor(OutsidePalette->DrumColors[static_cast<std::size_t>(i)]);
}

// Has to run before LayOut, because SpawnDrum copies its settings from blackDiffucity at spawn
// time.
void LevelSystem::SetDiffucity(float lvl, float diffucityMultiplayer) {
    blackDiffucity = NormalDifficulty(lvl, diffucityMultiplayer, DrumVariantCount);
    SetPipeColor(NormalPipeIndex(lvl));
}

void LevelSystem::SetChallengeDiffucity(int day) {
    blackDiffucity = ChallengeDifficulty(day, DrumVariantCount);
    SetPipeColor(ChallengePipeIndex(day));
}

void LevelSystem::SpawnLevelRoad() {
    if (LevelPart) {
        Engine::GameObject* piece = LevelPart(GameObject());
        if (piece) piece->Transform()->SetPosition(currentPos);
    }
    // Advances even when no piece was spawned, so drum spacing does not depend on LevelPart being
    // set.
    currentPos.z += 5.0f;
}

void LevelSystem::SpawnDrum(int index) {
    if (!ColorCirclePart) return;
    Engine::GameObject* object = ColorCirclePart(GameObject());
    if (!object) return;
    object->Transform()->SetPosition(currentPos);
    if (auto* drum = object->GetComponent<Drum>()) {
        drum->LevelSystem = WeakAs<LevelSystem>();
        drum->InitColorDrum(blackDiffucity[static_cast<std::size_t>(std::clamp(index, 0, 2))]);
    }
    // Drums are stored in spawn order, and partIndex indexes this list directly, so the order
    // along the road must match the order of play.
    Drums.push_back(object);
}

void LevelSystem::SpawnTextureDrum(int) {
    if (!ColorCirclePart) return;
    Engine::GameObject* object = ColorCirclePart(GameObject());
    if (!object) return;
    object->Transform()->SetPosition(currentPos);
    if (auto* drum = object->GetComponent<Drum>()) {
        drum->LevelSystem = WeakAs<LevelSystem>();
        // The bonus drum takes fixed values instead of blackDiffucity, which is why
        // PrepareBonusLevel sets no difficulty.
        drum->InitColorDrum(Drum::BlockDiffucity(-1, 1.0f, 1.0f, 1.0f));
    }
    Drums.push_back(object);
}

// Parts must be set before this call, since it decides how many drums appear. The road step comes
// first in each pass, so a drum sits at the already advanced position. For the range -10 to 29,
// the drums at i = -9, -5 and 0 stand 10, 30 and 55 units ahead of this object; the bonus range
// starts at -1, so its drum at i = 0 stands at 10.
void LevelSystem::LayOut(int first, int last, bool bonus) {
    currentPos = Transform()->Position();
    for (int i = first; i <= last; ++i) {
        SpawnLevelRoad();
        if (bonus) {
            if (i == 0) SpawnTextureDrum(0);
        } else if (i == -9) {
            SpawnDrum(0);
        } else if (i == -5 && CurrentLevel.Parts >= 2) {
            SpawnDrum(1);
        } else if (i == 0 && CurrentLevel.Parts >= 3) {
            SpawnDrum(2);
        }
    }
}

void LevelSystem::PrepareNormalLevel() {
    const int level = SavedLevel();
    LevelType = LevelTypes::Normal;
    LevelIndex = level;
    currentScore = 0;
    scoreMult = 1.0f;
    // Adds nothing, but pushes the reset score to the UI.
    AddScore(0);
    CreateNormalLevel(level);
    LayOut(-10, 29, false);
    if (Player) Player->CurrentPallete = NormalColorPallete;
    if (UI) {
        UI->UpdateUIState(CurrentLevelState, true);
        UI->UpdateLevelState(CurrentLevel.Parts, 0);
    }
}

void LevelSystem::PrepareBonusLevel() {
    LevelType = LevelTypes::Bonus;
    LevelIndex = SavedLevel();
    currentScore = 0;
    scoreMult = 1.0f;
    AddScore(0);
    CurrentLevel.Parts = 1;
    LayOut(-1, 38, true);
    if (Player) Player->CurrentPallete = BonusLevelPalette;
    if (UI) {
        UI->UpdateUIState(CurrentLevelState, true);
        UI->UpdateLevelState(CurrentLevel.Parts, 0);
    }
}

void LevelSystem::PrepareChallengeLevel() {
    LevelIndex = SavedLevel();
    LevelType = LevelTypes::Challenge;
    currentScore = 0;
    scoreMult = 1.0f;
    AddScore(0);
    // Plays the day after the last completed one: with an index of 0 this is day 1.
    SetChallengeDiffucity((Save() ? Save()->CompletedChallengeIndex() : 0) + 1);
    CurrentLevel.Parts = 3;
    LayOut(-10, 29, false);
    if (Player) Player->CurrentPallete = NormalColorPallete;
    if (UI) {
        UI->UpdateUIState(CurrentLevelState, true);
        UI->UpdateLevelState(CurrentLevel.Parts, 0);
    }
}

// ---- play ----

Drum* LevelSystem::CurrentDrum() const {
    // Also covers the time when Drums is empty, so callers must expect a null drum.
    if (partIndex < 0 || partIndex >= static_cast<int>(Drums.size())) return nullptr;
    Engine::GameObject* object = Drums[static_cast<std::size_t>(partIndex)];
    return object && !object->IsDestroyed() ? object->GetComponent<Drum>() : nullptr;
}

void LevelSystem::AddScore(int count) {
    currentScore += ScoreFor(count, scoreMult, LevelIndex);
    if (UI) UI->SetCurrentScore(currentScore);
}

void LevelSystem::NearMiss() {
    if (LevelType != LevelTypes::Normal || CurrentLevelState != LevelState::Playing) return;
    if (UI)
        if (Engine::GameObject* popup = UI->SpawnNearMissPopup()) trash.push_back(popup);
    // Each near miss counts half a step, and the UI shows whole steps up to 5. Three near misses
    // make 1.5 and show as 1.
    nearMiss += 0.5f;
    if (UI) UI->UpdateNearMiss(std::min(5, static_cast<int>(std::floor(nearMiss))));
    scoreMult += 0.1f;
}

bool LevelSystem::CanSuperShot() const {
    const Drum* drum = CurrentDrum();
    // nearMiss grows by 0.5, so nine near misses give exactly 4.5 and are not enough; the tenth
    // opens the super shot.
    return nearMiss > 4.5f && LevelType != LevelTypes::Bonus && drum && drum->endedPrepareAnimation &&
           !drum->Filled() && CurrentLevelState == LevelState::Playing && Player &&
           !Player->SuperBallPending();
}

void LevelSystem::StartNearMissEffect() {
    if (!CanSuperShot()) return;
    if (auto* camera = Engine::Render::Camera::Main())
        if (auto* follow = camera->GetComponent<CameraFollow>()) follow->ShakeScreen();
    // CanSuperShot has already checked Player and the drum, so neither is tested again here.
    // Emptying the ammo does not by itself fail the level, because Update also looks at
    // SuperBallPending.
    Player->ammo = 0;
    Player->StartNearMissEffect();
    CurrentDrum()->DropBlackPlanks();
    nearMiss = 0.0f;
    if (UI) UI->UpdateNearMiss(0);
}

void LevelSystem::PlayerOnShootPos() {
    Drum* drum = CurrentDrum();
    // Skips a drum that is already opening, so reaching the shooting position twice does not
    // restart its animation.
    if (drum && !drum->drumAreOpening) drum->InitAnimation();
}

void LevelSystem::OnFilledDrum() {
    if (partIndex + 1 < CurrentLevel.Parts && Player) Player->LookTocamera();
    StartRoutine(WaitAndPrepare(levelGeneration_));
}

Engine::Routine LevelSystem::WaitAndPrepare(std::uint64_t level) {
    // A full drum can be reported and then continued on: only the first move leaves it.
    const int from = partIndex;
    co_await Engine::WaitForSeconds{0.1f};
    if (level != levelGeneration_ || partIndex != from) co_return;
    if (partIndex + 1 < CurrentLevel.Parts) {
        co_await Engine::WaitForSeconds{0.2f};
        if (level != levelGeneration_ || partIndex != from) co_return;
        ++partIndex;
        if (UISystem* ui = UISystem::Instance()) ui->UpdateLevelState(CurrentLevel.Parts, partIndex);
        if (Player) {
            if (Engine::GameObject* next = Drums[static_cast<std::size_t>(partIndex)])
                Player->SetMoveTarget(next->Transform()->Position().z - PlayerPositionOffset);
            Player->CurrentPallete = NormalColorPallete;
            // Switches off the out-of-balls check in Update until the player is ready at the next
            // drum.
            Player->DrumReady = false;
        }
    } else {
        co_await Engine::WaitForSeconds{0.5f};
        // partIndex does not change on the last drum, so repeated reports can all get here;
        // GameWin ignores every call after the first through its state check.
        if (level != levelGeneration_) co_return;
        GameWin();
    }
}

void LevelSystem::GameWin() {
    // Only a level in play can be won, so a late call after a fail or an earlier win does nothing.
    if (CurrentLevelState != LevelState::Playing) return;
    CurrentLevelState = LevelState::Win;
    if (UI) UI->CloseDC();
    StartRoutine(WinEffect(levelGeneration_));
}

Engine::Routine LevelSystem::WinEffect(std::uint64_t level) {
    if (UI && UI->GetX2Button) UI->GetX2Button->SetActive(false);
    Engine::GameObject* effect = WinEffectSource ? WinEffectSource(GameObject()) : nullptr;
    if (effect && Player)
        effect->Transform()->SetPosition(Player->Transform()->Position() + Engine::Vector3(0, 1, 4));
    co_await Engine::WaitForSeconds{0.5f};
    if (level != levelGeneration_) co_return;
    if (Player) Player->MoveToSky();
    if (effect) Engine::Destroy(effect, 4.0f);
    // The challenge reward is booked before the win screen update one second later.
    if (LevelType == LevelTypes::Challenge) CompleteChallenge();
    co_await Engine::WaitForSeconds{1.0f};
    if (level != levelGeneration_) co_return;
    SaveSystem* save = Save();
    if (save && currentScore > save->TopScore()) save->SetTopScore(currentScore);
    if (UI) UI->UpdateUIState(CurrentLevelState, true);
    if (LevelType == LevelTypes::Bonus) CompleteBonusLevel();
    if (LevelType != LevelTypes::Normal && UI && UI->GetX2Button) UI->GetX2Button->SetActive(true);
    // Challenges have their own index and leave the normal level count alone.
    if (LevelType != LevelTypes::Challenge && save) {
        save->SetCompletedLevel(save->CompletedLevel() + 1);
        GameAds::IncrementAchievement("level_achievement", 1);
        if (FireBase* fb = Analytics()) fb->WinLevel(save->CompletedLevel());
    }
    // True when the completed level is a multiple of 5: going from 4 to 5 gives (5 - 1) % 5 = 4.
    // RestartLevel then finds the flag cleared and builds the new room.
    if (save && (save->CompletedLevel() - 1) % 5 == 4) save->SetClosedChestRoom(false);
    GameAds::ShowInterstitial();
    if (FireBase* fb = Analytics()) fb->InterestialAdRequest();
}

void LevelSystem::CompleteChallenge() {
    SaveSystem* save = Save();
    if (!save) return;
    save->SetCompletedChallengeIndex(save->CompletedChallengeIndex() + 1);
    // Read after the increment, so the first completed challenge has d = 1 and pays 1 * 50 + 50 =
    // 100.
    const int d = save->CompletedChallengeIndex();
    if (FireBase* fb = Analytics()) fb->CompletedChallenge(d);
    save->SetCurrentMoney(save->CurrentMoney() + d * 50 + 50);
    if (UI) {
        UI->UpdateGainBonus(d * 50 + 50);
        UI->UpdateMoneyField();
    }
}

void LevelSystem::CompleteBonusLevel() {
    if (UI) UI->UpdateGainBonus(200);
}

void LevelSystem::GameFail() {
    if (CurrentLevelState != LevelState::Playing) return;
    // A ball still in flight after the drum filled cannot fail the level any more.
    if (Drum* drum = CurrentDrum(); drum && drum->Filled()) return;
    nearMiss = 0.0f;
    CurrentLevelState = LevelState::Fail;
    GameAds::ShowInterstitial();
    if (FireBase* fb = Analytics()) {
        fb->InterestialAdRequest();
        fb->LoseLevel(SavedLevel());
    }
    if (UI) {
        UI->UpdateNearMiss(0);
        UI->PrepareDeadRedCircle();
    }
    StartRoutine(SlowFail(levelGeneration_));
    for (Engine::GameObject* popup : trash)
        if (popup && !popup->IsDestroyed()) Engine::Destroy(popup);
    trash.clear();
}

Engine::Routine LevelSystem::SlowFail(std::uint64_t level) {
    co_await Engine::WaitForSeconds{1.0f};
    // The player may have continued during this second; the state check keeps the fail screen from
    // covering a level that is running again.
    if (level != levelGeneration_ || CurrentLevelState != LevelState::Fail) co_return;
    if (UI) UI->UpdateUIState(CurrentLevelState, canContinue);
}

void LevelSystem::Continue() {
    if (CurrentLevelState != LevelState::Fail) return;
    // SlowFail passes this flag to the UI, so a later fail is shown without the continue option
    // until RestartLevel sets it again.
    canContinue = false;
    Drum* drum = CurrentDrum();
    // Hands out as many balls as there are slats still to paint, or a full set when there is no
    // current drum.
    if (Player) Player->ammo = static_cast<float>(Drum::SLATS - (drum ? drum->paintedCount : 0));
    CurrentLevelState = LevelState::Playing;
    if (UI) UI->UpdateUIState(LevelState::Playing, true);
    // A drum that is already full goes on to the next one.
    if (drum && drum->Filled()) StartRoutine(WaitAndPrepare(levelGeneration_));
}

void LevelSystem::TearDownLevel() {
    // Raised before anything is destroyed: pending routines and a rewarded-ad callback compare
    // against it and give up.
    ++levelGeneration_;
    StopAllRoutines();
    x2Pending_ = false;
    outOfBallsTimer_ = 0.0f;
    for (Engine::GameObject* popup : trash)
        if (popup && !popup->IsDestroyed()) Engine::Destroy(popup);
    trash.clear();
    // Runs backwards because each immediate destroy shortens the child list; counting up would
    // skip children.
    for (int i = GameObject()->ChildCount() - 1; i >= 0; --i)
        Engine::DestroyImmediate(GameObject()->Child(i));
}

// Serves both retry and next level, because it reads the saved level again and WinEffect has
// already raised it after a win. Drums is cleared before TearDownLevel destroys the objects, so no
// pointer to them remains, and the state and partIndex are reset before the Prepare call, which
// passes the state to the UI.
void LevelSystem::RestartLevel() {
    nearMiss = 0.0f;
    canContinue = true;
    if (UI) UI->UpdateNearMiss(0);
    Drums.clear();
    if (Player) Player->DrumReady = false;
    CurrentLevelState = LevelState::Playing;
    partIndex = 0;
    if (UI) UI->UpdateUIState(LevelState::Playing, true);
    if (Player) Player->MoveToStart();
    if (UI) UI->UpdateBeforePlayingUI(true);
    TearDownLevel();
    if (IsBonusLevel(SavedLevel()))
        PrepareBonusLevel();
    else
        PrepareNormalLevel();
    if (Save() && !Save()->ClosedChestRoom()) {
        if (UI) UI->CreateNewRoomPreset();
        Save()->SetClosedChestRoom(true);
    }
}

void LevelSystem::PlayDailyChallenge() {
    Drums.clear();
    if (Player) Player->DrumReady = false;
    CurrentLevelState = LevelState::Playing;
    partIndex = 0;
    if (UI) UI->UpdateBeforePlayingUI(true);
    if (Player) Player->MoveToStart();
    TearDownLevel();
    PrepareChallengeLevel();
    if (UI) UI->UpdateBeforePlayingUI(false);
}

void LevelSystem::GetX2Gold() {
    if (x2Pending_ || CurrentLevelState != LevelState::Win) return;
    // The button being hidden marks the reward as unavailable or already doubled.
    if (UI && UI->GetX2Button && !UI->GetX2Button->ActiveSelf()) return;
    x2Pending_ = true;
    const std::uint64_t level = levelGeneration_;
    // The ad can end after this object is gone or another level has begun, so the callback holds a
    // weak handle and the level number, not this.
    auto self = WeakAs<LevelSystem>();
    GameAds::ShowRewarded([self, level](bool watched) {
        LevelSystem* me = self.Get();
        if (!me || me->levelGeneration_ != level) return;
        // Cleared even when the ad was not watched to the end, so the player can try again.
        me->x2Pending_ = false;
        if (!watched) return;
        if (FireBase* fb = Analytics()) fb->RewardedAd();
        SaveSystem* save = Save();
        if (me->LevelType == LevelTypes::Challenge && save) {
            const int i = save->CompletedChallengeIndex();
            save->SetCurrentMoney(save->CurrentMoney() + i * 50 + 50);
            // Pays the base reward a second time but shows the total. For i = 3, the win paid 200,
            // this adds 200, and the UI shows 3 * 100 + 100 = 400.
            if (me->UI) me->UI->UpdateGainBonus(i * 100 + 100);
        } else if (me->LevelType == LevelTypes::Bonus && save) {
            save->SetCurrentMoney(save->CurrentMoney() + 200);
            if (me->UI) me->UI->UpdateGainBonus(400);
        }
        if (me->UI) {
            me->UI->UpdateMoneyField();
            if (me->UI->GetX2Button) me->UI->GetX2Button->SetActive(false);
        }
    });
}
