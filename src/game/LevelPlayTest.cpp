/*
 * Plays whole levels through the real game scene, from the saved level number to the win, fail and
 * continue screens. StartAt saves the number, loads the scene and fetches the systems; a test then
 * holds or releases the touch and steps frames until the state it waits for comes. Ad requests are
 * caught by hooks and stay open until the test answers them, so it can act while an ad is pending.
 * Input, hooks, analytics, random numbers and time scale are process-wide, so the fixture sets
 * them up for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/Drum.h"
#include "game/DrumColorPart.h"
#include "game/GameAds.h"
#include "game/GameScene.h"
#include "game/GameTestSupport.h"
#include "game/LevelSystem.h"
#include "game/PaintBall.h"
#include "game/PlayerSystem.h"
#include "game/Rotator.h"
#include "game/UISystem.h"
#include "platform/analytics/FirebaseAnalytics.h"
#include "platform/device/Random.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "tests/support/TempDir.h"

namespace {

using Analytics = Engine::Analytics::FirebaseAnalytics;
using State = LevelSystem::LevelState;

// The game scene on the headless engine with real physics, a scripted touch and scripted ads.
class LevelPlayTest : public GameTesting::GameTest {
protected:
    // The analytics event log of this test only: parallel test processes never share it.
    ::Test::TempDir scratch{"brevanto-game-analytics"};

    LevelPlayTest() {
        Engine::Input::Reset();
        // A fixed seed gives the default generator the same sequence at the start of each test.
        Engine::Device::Random::Default().Seed(7);
        Analytics::Reset();
        Analytics::SetLogPath((scratch / "game-analytics-test.jsonl").string());
        GameAds::Hooks hooks;
        // Keeps the answer instead of giving it at once, which leaves the ad pending until
        // Answer() is called. A further request would replace the one held here.
        hooks.rewarded = [this](GameAds::Answer answer) {
            ++adsShown;
            pendingAd = std::move(answer);
        };
        hooks.interstitial = [this] { ++interstitials; };
        // Quests and achievements go into one list by id, and their amounts are dropped, so tests
        // check which ids came and not how much they counted.
        hooks.quest = [this](const std::string& id, int) { increments.push_back(id); };
        hooks.achievement = [this](const std::string& id, int) { increments.push_back(id); };
        GameAds::SetHooks(std::move(hooks));
    }
    ~LevelPlayTest() override {
        // The hooks hold a pointer to this fixture, so they are taken away before it is destroyed.
        GameAds::SetHooks({});
        Engine::Input::Reset();
        // A scale left by one test would otherwise change the speed of the next test in the same
        // process.
        Engine::Time::SetTimeScale(1.0f);
    }

    // Starts the scene at this saved level and waits for the fade-in.
    void StartAt(int savedLevel) {
        // Written before the scene loads, because the level is built from it. Despite its name the
        // key holds the level to play: saving 3 starts "Level 3".
        Prefs().SetInt("CompletedLevel", savedLevel);
        Engine::SceneManager::RegisterBuilder("GamePlay",
                                              [](Engine::Scene& scene) { GameScene::Build(scene); });
        Engine::SceneManager::LoadScene("GamePlay");
        driver.Step(2);
        level = LevelSystem::Instance();
        ASSERT_NE(level, nullptr);
        player = level->Player;
        ui = level->UI;
        // Waits in real time, since the time scale is not known to be 1 until the check below.
        driver.AdvanceReal(1.5);
        ASSERT_EQ(Engine::Time::TimeScale(), 1.0f);
    }
    void WaitForDrumReady() {
        // Up to 1200 frames, 20 s at 60 frames a second. A failed ASSERT in a helper leaves the
        // helper only; the calling test goes on.
        ASSERT_TRUE(driver.StepUntil([&] { return player->DrumReady; }, 1200));
    }
    void Hold() { script.Press({200, 500}); }
    void Let() { script.Release({200, 500}); }
    // Settles the pending ad. The answer is moved out and the slot cleared before the call, so a
    // new request made from inside it is kept and not wiped.
    void Answer(bool watched) {
        ASSERT_TRUE(pendingAd);
        GameAds::Answer answer = std::move(pendingAd);
        pendingAd = nullptr;
        answer(watched);
    }
    // Puts the first plank of the drum's shown rings straight in front of the player.
    void StopRingsWithAPlankInFront() {
        for (Rotator* ring : level->CurrentDrum()->GameObject()->GetComponentsInChildren<Rotator>()) {
            // A running rotator would turn the ring away from the angle set on the next line.
            ring->SetEnabled(false);
            ring->Transform()->SetLocalEulerAngles({0, 0, 0});
        }
    }
    // Paints every slat of the current drum, as balls reaching them would.
    void PaintCurrentDrum() {
        Drum* drum = level->CurrentDrum();
        // Two passes, so that the slats are all switched on before the first one is painted.
        for (Engine::GameObject* slat : drum->Drums) slat->SetActive(true);
        for (Engine::GameObject* slat : drum->Drums)
            slat->GetComponent<DrumColorPart>()->OnPaintBall({1, 0, 0, 1});
    }
    // Returns as soon as the state is Fail, before the fail screen is up; tests that need the
    // screen advance another 1.1 s.
    void FailOnAPlank() {
        WaitForDrumReady();
        StopRingsWithAPlankInFront();
        Hold();
        ASSERT_TRUE(driver.StepUntil([&] { return level->CurrentLevelState == State::Fail; }, 600));
        Let();
    }
    // Press and release get a frame each, so that two calls in a row count as two presses.
    void Back() {
        script.KeyDown(Engine::Input::KeyCode::Escape);
        driver.Step(1);
        script.KeyUp(Engine::Input::KeyCode::Escape);
        driver.Step(1);
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : Analytics::Events()) names.push_back(e.name);
        return names;
    }

    Engine::Input::ScriptedInput script;
    // These three pointers are null until StartAt has run, and are the scene's own objects, not
    // the fixture's.
    LevelSystem* level = nullptr;
    PlayerSystem* player = nullptr;
    UISystem* ui = nullptr;
    GameAds::Answer pendingAd;
    int adsShown = 0;
    int interstitials = 0;
    std::vector<std::string> increments;
};

TEST_F(LevelPlayTest, ANormalLevelLaysOutTwoDrumsAndTheBonusLevelOne) {
    StartAt(3);
    EXPECT_EQ(level->LevelType, LevelSystem::LevelTypes::Normal);
    ASSERT_EQ(level->Drums.size(), 2u);
    EXPECT_FLOAT_EQ(level->Drums[0]->Transform()->Position().z, 10.0f);
    EXPECT_FLOAT_EQ(level->Drums[1]->Transform()->Position().z, 30.0f);
    EXPECT_EQ(ui->CurrentLevel[0]->GetText(), "Level 3");
    // 40 road pieces and the drums are the level.
    EXPECT_EQ(level->GameObject()->ChildCount(), 42);

    // RestartLevel reads the saved number again, so changing the key is enough to switch to
    // another level.
    Prefs().SetInt("CompletedLevel", 4);
    level->RestartLevel();
    EXPECT_EQ(level->LevelType, LevelSystem::LevelTypes::Bonus);
    ASSERT_EQ(level->Drums.size(), 1u);
    EXPECT_FLOAT_EQ(level->Drums[0]->Transform()->Position().z, 10.0f);
    // The bonus drum carries -1 in place of a variant from the difficulty formulas, whose values
    // start at 0.
    EXPECT_EQ(level->Drums[0]->GetComponent<Drum>()->diffucity.DiffVariant, -1);
    EXPECT_EQ(ui->CurrentLevel[0]->GetText(), "Bonus");
    // The old level's children are still counted until these frames have run; then 40 road pieces
    // and one drum remain.
    driver.Step(2);
    EXPECT_EQ(level->GameObject()->ChildCount(), 41);
}

TEST_F(LevelPlayTest, HoldingFiresEveryQuarterSecondAndTheDrumOpensTheWayToTheNext) {
    StartAt(1);
    WaitForDrumReady();
    EXPECT_EQ(level->CurrentDrum()->Drums.size(), 40u);
    for (Rotator* ring : level->CurrentDrum()->GameObject()->GetComponentsInChildren<Rotator>())
        ring->GameObject()->SetActive(false);  // nothing in the way: every ball paints
    Hold();
    driver.Step(1);
    // Read one frame after the touch goes down, so the second measured below begins with firing
    // already under way.
    const float before = player->ammo;
    driver.AdvanceGame(1.0);
    // At 60 frames a second a shot comes every 16th frame (0.2667 s): 3 or 4 in one second.
    EXPECT_GE(before - player->ammo, 3.0f);
    EXPECT_LE(before - player->ammo, 4.0f);
    // Forty slats at one shot every 0.2667 s need about 11 s, so 30 s leaves ample room.
    ASSERT_TRUE(driver.StepUntil([&] { return level->partIndex == 1; }, 60 * 30));
    Drum* first = level->Drums[0]->GetComponent<Drum>();
    EXPECT_EQ(first->paintedCount, 40);
    // At level 1 with the multiplier at 1 each slat is worth one point.
    EXPECT_EQ(level->currentScore, 40);
    EXPECT_EQ(level->CurrentLevelState, State::Playing);
    EXPECT_FALSE(player->DrumReady);
    // The player slides on and the second drum opens.
    WaitForDrumReady();
    // The player stops 6 units short of the drum at z = 30, so about 24, give or take 1.6.
    EXPECT_NEAR(player->Transform()->Position().z, 30.0f - 6.0f, 1.6f);
    // Ammo is filled up again for each new drum, one ball for each of its 40 slats.
    EXPECT_EQ(player->ammo, 40.0f);
}

TEST_F(LevelPlayTest, APlankHitFailsTheLevelAndTheOneContinueAfterAWatchedAdGoesOn) {
    StartAt(1);
    WaitForDrumReady();
    StopRingsWithAPlankInFront();
    Hold();
    ASSERT_TRUE(driver.StepUntil([&] { return level->CurrentLevelState == State::Fail; }, 600));
    Let();
    // The interstitial is asked for at the moment of failing, about a second before the fail
    // screen appears.
    EXPECT_EQ(interstitials, 1);
    driver.AdvanceGame(1.1);
    ASSERT_TRUE(ui->FailUI->ActiveSelf());
    EXPECT_TRUE(ui->ContinueRect->ActiveSelf());
    EXPECT_EQ(ui->TimeLeftText->GetText(), "5");

    // Two taps while the ad is on its way ask for one ad.
    ui->ContinueGame();
    ui->ContinueGame();
    EXPECT_EQ(adsShown, 1);
    Answer(true);
    EXPECT_EQ(level->CurrentLevelState, State::Playing);
    EXPECT_FALSE(level->canContinue);
    // The continue gives just enough balls for the slats still bare: with 3 painted, 37.
    EXPECT_EQ(player->ammo, static_cast<float>(40 - level->CurrentDrum()->paintedCount));
    EXPECT_EQ(increments, (std::vector<std::string>{"grab_reward"}));
    EXPECT_TRUE(ui->GameUI->ActiveSelf());

    // A second fail offers no continue.
    Hold();
    ASSERT_TRUE(driver.StepUntil([&] { return level->CurrentLevelState == State::Fail; }, 600));
    driver.AdvanceGame(1.1);
    EXPECT_TRUE(ui->FailUI->ActiveSelf());
    EXPECT_FALSE(ui->ContinueRect->ActiveSelf());
    // The countdown starts on the second fail as well, although no continue is offered then.
    EXPECT_EQ(ui->CountdownsStarted(), 2);
    const std::vector<std::string> names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Lose"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Rewarded Ad"), 1);

    // Retry builds the same level again with the continue back.
    ui->RestartGame();
    EXPECT_EQ(level->CurrentLevelState, State::Playing);
    EXPECT_TRUE(level->canContinue);
    EXPECT_EQ(level->LevelIndex, 1);
}

TEST_F(LevelPlayTest, AnUnwatchedAdChangesNothingAndAFailOnAFullDrumIsIgnored) {
    StartAt(1);
    WaitForDrumReady();
    StopRingsWithAPlankInFront();
    Hold();
    ASSERT_TRUE(driver.StepUntil([&] { return level->CurrentLevelState == State::Fail; }, 600));
    Let();
    driver.AdvanceGame(1.1);
    ui->ContinueGame();
    // An ad closed early leaves the level failed but does not use up the one continue, so the
    // player may ask again.
    Answer(false);
    EXPECT_EQ(level->CurrentLevelState, State::Fail);
    EXPECT_TRUE(level->canContinue);
    EXPECT_TRUE(increments.empty());

    ui->RestartGame();
    WaitForDrumReady();
    Drum* drum = level->CurrentDrum();
    for (Engine::GameObject* slat : drum->Drums) slat->SetActive(true);
    for (Engine::GameObject* slat : drum->Drums)
        slat->GetComponent<DrumColorPart>()->OnPaintBall({1, 0, 0, 1});
    EXPECT_TRUE(drum->Filled());
    // A ball still in flight that meets a plank now cannot fail the level.
    level->GameFail();
    EXPECT_EQ(level->CurrentLevelState, State::Playing);
    // Painting twice counts once.
    drum->Drums[0]->GetComponent<DrumColorPart>()->OnPaintBall({0, 1, 0, 1});
    EXPECT_EQ(drum->paintedCount, 40);
    // Filling the drum moves the level on after a short delay, within 2 s here, and not in the
    // same frame.
    ASSERT_TRUE(driver.StepUntil([&] { return level->partIndex == 1; }, 120));
}

TEST_F(LevelPlayTest, NothingFromATornDownLevelReachesTheNextOne) {
    StartAt(2);
    WaitForDrumReady();
    // With the index on the last of the two drums, the filled drum reported next leads to a win
    // instead of another drum.
    level->partIndex = 1;   // the last drum
    level->OnFilledDrum();  // a win is 0.6 s away
    level->RestartLevel();
    // Well past the 0.6 s, so a win left over from the old level would have shown by now and saved
    // level 3.
    driver.AdvanceGame(3.0);
    EXPECT_EQ(level->CurrentLevelState, State::Playing);
    EXPECT_EQ(level->partIndex, 0);
    EXPECT_EQ(Prefs().GetInt("CompletedLevel"), 2);

    WaitForDrumReady();
    StopRingsWithAPlankInFront();
    Hold();
    ASSERT_TRUE(driver.StepUntil([&] { return level->CurrentLevelState == State::Fail; }, 600));
    Let();
    level->RestartLevel();  // before the fail screen came up
    // The fail screen comes about 1 s after a fail, so 2 s would reveal one still scheduled by the
    // old level.
    driver.AdvanceGame(2.0);
    EXPECT_FALSE(ui->FailUI->ActiveSelf());
    EXPECT_EQ(ui->CountdownsStarted(), 0);
}

TEST_F(LevelPlayTest, RunningOutOfBallsWithTheDrumNotFullFailsTheLevel) {
    StartAt(1);
    WaitForDrumReady();
    for (Rotator* ring : level->CurrentDrum()->GameObject()->GetComponentsInChildren<Rotator>())
        ring->GameObject()->SetActive(false);
    // Two balls for 40 slats: both paint, and the drum cannot be filled.
    player->ammo = 2;
    Hold();
    ASSERT_TRUE(driver.StepUntil([&] { return level->CurrentLevelState == State::Fail; }, 600));
    EXPECT_EQ(level->CurrentDrum()->paintedCount, 2);
    // The fail waits for the last ball to land, so no ball is in flight when the state changes;
    // otherwise a final hit could come too late to count.
    EXPECT_EQ(PaintBall::LiveCount(), 0);
}

TEST_F(LevelPlayTest, MissedBallsAreGoneAfterTheirLifetime) {
    StartAt(1);
    WaitForDrumReady();
    Engine::GameObject* ball = GameScene::MakeBall(nullptr);
    player->OperatePaintBall(ball);
    ball->GetComponent<Engine::Physics::Rigidbody>()->SetVelocity({0, 30, 0});  // up, into nothing
    // The test schedules the removal itself, with the same lifetime constant that belongs to the
    // player.
    Engine::Destroy(ball, PlayerSystem::BALL_LIFETIME);
    // Counted while the ball is still alive, so its removal must lower the number by exactly one.
    const int colliders = Engine::Physics::PhysicsWorld::ColliderCount();
    driver.AdvanceGame(PlayerSystem::BALL_LIFETIME + 0.1);
    EXPECT_EQ(Engine::Physics::PhysicsWorld::ColliderCount(), colliders - 1);
}

TEST_F(LevelPlayTest, TenNearMissesFillTheMeterAndTheSuperBallBlowsTheDrumApart) {
    StartAt(1);
    WaitForDrumReady();
    // Each near miss adds 0.5 to the meter: nine make 4.5, and the tenth reaches the 5 that a
    // super shot needs.
    for (int i = 0; i < 9; ++i) level->NearMiss();
    EXPECT_FLOAT_EQ(level->nearMiss, 4.5f);
    EXPECT_FALSE(level->CanSuperShot());  // 4.5 is not enough
    // Asked for too early, the effect does nothing: the 40 balls stay.
    level->StartNearMissEffect();
    EXPECT_EQ(player->ammo, 40.0f);
    level->NearMiss();
    // Ten near misses raise the multiplier by 0.1 each, from 1 to 2.
    EXPECT_NEAR(level->scoreMult, 2.0f, 1e-5f);
    for (int j = 0; j < 5; ++j) EXPECT_TRUE(ui->NearMissSegments[j]->ActiveSelf());
    EXPECT_EQ(ui->NearMissCounter->GetText(), "5");
    // Each near miss leaves one entry here, whether or not the meter is full.
    EXPECT_EQ(level->trash.size(), 10u);

    level->StartNearMissEffect();
    // The super shot spends the whole meter and the remaining balls, so the drum has to be cleared
    // by the super ball alone.
    EXPECT_EQ(player->ammo, 0.0f);
    EXPECT_EQ(level->nearMiss, 0.0f);
    EXPECT_TRUE(player->SuperBallPending());
    ASSERT_TRUE(driver.StepUntil([&] { return level->partIndex == 1; }, 60 * 5));
    Drum* first = level->Drums[0]->GetComponent<Drum>();
    // No slat is painted, yet the level moves on: blowing the drum apart is a second way past it,
    // besides filling it.
    EXPECT_EQ(first->paintedCount, 0);
    // 25 x 2 (the multiplier) x 1 (level 1).
    EXPECT_EQ(level->currentScore, 50);
    EXPECT_EQ(level->CurrentLevelState, State::Playing);
    // A second super contact changes nothing.
    first->OnSuperBallShotToDrum();
    EXPECT_EQ(level->currentScore, 50);
}

TEST_F(LevelPlayTest, NearMissesOutsideNormalLevelsChangeNothing) {
    // Level 4 is a bonus level, where near misses do not count.
    StartAt(4);
    level->NearMiss();
    EXPECT_EQ(level->nearMiss, 0.0f);
    EXPECT_EQ(level->scoreMult, 1.0f);
    EXPECT_TRUE(level->trash.empty());
}

TEST_F(LevelPlayTest, ABonusLevelPlayedToItsWinPaysItsCoinsAndMovesOn) {
    StartAt(4);
    ASSERT_EQ(level->LevelType, LevelSystem::LevelTypes::Bonus);
    WaitForDrumReady();
    Hold();
    ASSERT_TRUE(driver.StepUntil([&] { return level->CurrentLevelState == State::Win; }, 60 * 120));
    EXPECT_EQ(player->ammo, 40.0f);  // bonus levels never run out
    ASSERT_TRUE(driver.StepUntil([&] { return ui->WinUI->ActiveSelf(); }, 300));
    // The win screen is up before the payout is finished, so the money is read 3 s later.
    driver.AdvanceGame(3.0);
    EXPECT_EQ(Prefs().GetInt("CompletedLevel"), 5);
    EXPECT_EQ(Prefs().GetInt("CurrentMoney"), 200);  // 40 coins of 5
    EXPECT_EQ(ui->GainMoneyPerLevelCount->GetText(), "+200");
    EXPECT_TRUE(ui->GetX2Button->ActiveSelf());
    EXPECT_NE(std::find(increments.begin(), increments.end(), "level_achievement"), increments.end());
    const auto& events = Analytics::Events();
    auto win = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "Win"; });
    ASSERT_NE(win, events.end());
    // The event carries the number of the next level, 5, and not that of the level just won.
    EXPECT_EQ(std::get<int64_t>(win->value), 5);
    EXPECT_EQ(win->userId.rfind("Vorlinka_User_", 0), 0u);

    // The doubling pays once, however often it is tapped.
    level->GetX2Gold();
    level->GetX2Gold();
    EXPECT_EQ(adsShown, 1);
    Answer(true);
    // Doubling adds the win's 200 a second time: 200 + 200 = 400.
    EXPECT_EQ(Prefs().GetInt("CurrentMoney"), 400);
    EXPECT_EQ(ui->GainMoneyPerLevelCount->GetText(), "+400");
    EXPECT_FALSE(ui->GetX2Button->ActiveSelf());
    // After the payout a further call asks for no ad at all.
    level->GetX2Gold();
    EXPECT_EQ(adsShown, 1);

    ui->RestartGame();
    EXPECT_EQ(level->LevelType, LevelSystem::LevelTypes::Normal);
    EXPECT_EQ(level->LevelIndex, 5);
}

TEST_F(LevelPlayTest, AContinueOnADrumFilledAfterTheFailGoesOnToTheNextDrumOnce) {
    StartAt(1);
    FailOnAPlank();
    driver.AdvanceGame(1.1);
    // A ball still in flight paints the last slat; the player taps continue at once.
    PaintCurrentDrum();
    ui->ContinueGame();
    Answer(true);
    EXPECT_EQ(level->CurrentLevelState, State::Playing);
    // The drum was filled while the level stood failed, so the continue itself has to notice the
    // full drum and move on.
    ASSERT_TRUE(driver.StepUntil([&] { return level->partIndex == 1; }, 120));
    WaitForDrumReady();
    // Leaves time for a second, delayed move to show itself; with two drums it would take the
    // index past the last one.
    driver.AdvanceGame(1.0);
    EXPECT_EQ(level->partIndex, 1);  // moved on once, not past the last drum
    EXPECT_EQ(player->ammo, 40.0f);
    EXPECT_EQ(level->CurrentLevelState, State::Playing);
}

TEST_F(LevelPlayTest, AContinueOnTheFullLastDrumWinsTheLevel) {
    StartAt(1);
    WaitForDrumReady();
    PaintCurrentDrum();
    ASSERT_TRUE(driver.StepUntil([&] { return level->partIndex == 1; }, 120));
    // The first drum was filled above, so this fail happens on the second and last one.
    FailOnAPlank();
    driver.AdvanceGame(1.1);
    PaintCurrentDrum();  // the win it reports finds the level failed
    // Longer than the 0.6 s a win takes, which shows that the win was dropped and not merely late.
    driver.AdvanceGame(1.0);
    EXPECT_EQ(level->CurrentLevelState, State::Fail);
    ui->ContinueGame();
    Answer(true);
    ASSERT_TRUE(driver.StepUntil([&] { return level->CurrentLevelState == State::Win; }, 120));
    ASSERT_TRUE(driver.StepUntil([&] { return ui->WinUI->ActiveSelf(); }, 300));
    // The win reached through a continue saves progress like any other: level 1 becomes 2.
    EXPECT_EQ(Prefs().GetInt("CompletedLevel"), 2);
}

TEST_F(LevelPlayTest, TheDailyChallengePaysByItsDayAndLeavesTheLevelNumber) {
    // Two finished days mean that day 3 is played, which the expected difficulty below is worked
    // out for.
    Prefs().SetInt("CompletedChallengeIndex", 2);
    StartAt(3);
    level->PlayDailyChallenge();
    EXPECT_EQ(level->LevelType, LevelSystem::LevelTypes::Challenge);
    ASSERT_EQ(level->Drums.size(), 3u);
    const LevelSystem::Difficulty expected = LevelSystem::ChallengeDifficulty(3, level->DrumVariantCount);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(level->Drums[static_cast<std::size_t>(k)]->GetComponent<Drum>()->diffucity.DiffVariant,
                  expected[static_cast<std::size_t>(k)].DiffVariant)
            << "drum " << k;
    // Pay is checked against this balance, so the test does not depend on what the player had
    // before.
    const int money = Prefs().GetInt("CurrentMoney");
    for (int part = 0; part < 3; ++part) {
        WaitForDrumReady();
        PaintCurrentDrum();
        // The last drum leads to the win instead of another index, so there is no next part to
        // wait for.
        if (part < 2) {
            ASSERT_TRUE(driver.StepUntil([&] { return level->partIndex == part + 1; }, 120));
        }
    }
    ASSERT_TRUE(driver.StepUntil([&] { return ui->WinUI->ActiveSelf(); }, 300));
    EXPECT_EQ(Prefs().GetInt("CompletedChallengeIndex"), 3);
    // The day pays 50 for each day number and 50 on top: 3 x 50 + 50 = 200.
    EXPECT_EQ(Prefs().GetInt("CurrentMoney"), money + 3 * 50 + 50);
    EXPECT_EQ(Prefs().GetInt("CompletedLevel"), 3);  // a challenge is no level
    EXPECT_EQ(std::find(increments.begin(), increments.end(), "level_achievement"), increments.end());
    const auto& events = Analytics::Events();
    auto day = std::find_if(events.begin(), events.end(),
                            [](const auto& e) { return e.name == "Completed Challenge"; });
    ASSERT_NE(day, events.end());
    EXPECT_EQ(std::get<int64_t>(day->value), 3);
    EXPECT_TRUE(ui->GetX2Button->ActiveSelf());
    level->GetX2Gold();
    Answer(true);
    // The doubled pay is 2 x 200 = 400, which is also what the label shows.
    EXPECT_EQ(Prefs().GetInt("CurrentMoney"), money + 2 * (3 * 50 + 50));
    EXPECT_EQ(ui->GainMoneyPerLevelCount->GetText(), "+400");
}

TEST_F(LevelPlayTest, TheBackKeyGoesBackOneStepOnEachPanel) {
    StartAt(1);
    FailOnAPlank();
    // For about a second after a fail the key has no panel to act on, and it must not restart the
    // level or leave the game.
    Back();  // the fail screen is not up yet
    EXPECT_EQ(level->CurrentLevelState, State::Fail);
    driver.AdvanceGame(1.1);
    ASSERT_TRUE(ui->FailUI->ActiveSelf());
    ui->ContinueGame();
    Back();  // the continue's ad is on its way: it keeps the key
    EXPECT_EQ(level->CurrentLevelState, State::Fail);
    Answer(false);
    driver.Step(1);
    Back();  // the fail screen retries
    EXPECT_EQ(level->CurrentLevelState, State::Playing);
    EXPECT_FALSE(ui->FailUI->ActiveSelf());
    EXPECT_TRUE(level->canContinue);
    // Still the one ad of the continue: retrying with the key asks for none.
    EXPECT_EQ(adsShown, 1);
    EXPECT_FALSE(Engine::Application::IsQuitting());

    WaitForDrumReady();
    // Skips playing both drums; reporting a full last drum is enough to bring up the win screen.
    level->partIndex = 1;  // the last drum
    level->OnFilledDrum();
    ASSERT_TRUE(driver.StepUntil([&] { return ui->WinUI->ActiveSelf(); }, 300));
    Back();  // the win screen goes on to the next level
    EXPECT_EQ(level->LevelIndex, 2);
    EXPECT_EQ(level->CurrentLevelState, State::Playing);
    EXPECT_FALSE(Engine::Application::IsQuitting());

    // The flag is set by hand to stand for an open calendar, which takes the key before the play
    // screen beneath it does.
    ui->dcOpened = true;
    Back();  // the calendar closes first
    EXPECT_FALSE(ui->dcOpened);
    EXPECT_FALSE(Engine::Application::IsQuitting());
    Back();  // the play screen leaves the game
    EXPECT_TRUE(Engine::Application::IsQuitting());
}

}  // namespace
