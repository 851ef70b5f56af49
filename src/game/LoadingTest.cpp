/*
 * Drives the loading scene frame by frame and checks the dots, the turning light and the hand-over
 * to the game scene. Open registers the scene builders and loads the scene, and the builder stores
 * the script in the fixture for the tests to read. Two tests leave the game scene unregistered, so
 * the animation can be watched without a fade changing its speed.
 */
#include "game/Loading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace {

// The loading scene on the headless engine at 60 frames a second.
class LoadingTest : public ::testing::Test {
protected:
    void Open(bool withGame) {
        // The game scene has to be registered before the first step, because the script asks for
        // it in Start.
        if (withGame)
            Engine::SceneManager::RegisterBuilder(
                Loading::GAME_SCENE, [](Engine::Scene& scene) { scene.CreateObject("Game Root"); });
        Engine::SceneManager::RegisterBuilder(
            "Loading", [this](Engine::Scene& scene) { loading = Loading::Build(scene); });
        Engine::SceneManager::LoadScene("Loading");
        driver.Step(1);
        ASSERT_NE(loading, nullptr);
    }
    // Black (true) or white for each dot.
    std::vector<bool> Dots() const {
        // Compares the sprite pointers, not pixels, which works because all dots share the
        // script's two sprites.
        std::vector<bool> black;
        for (Engine::UI::Image* dot : {loading->Blinker_1, loading->Blinker_2, loading->Blinker_3})
            black.push_back(dot->Sprite() == loading->BlinkerBlack);
        return black;
    }
    float LightAngle() const { return loading->BGLight->LocalEulerAngles().z; }

    ::Test::FrameDriver driver;
    Loading* loading = nullptr;
};

TEST_F(LoadingTest, TheDotsLightUpOneByOneForEachIndex) {
    ::Test::LogCapture log;
    Open(false);
    struct Case {
        int index;
        std::vector<bool> black;
    };
    // The rows for -1 and 4 cover the overshoot at both ends of the count.
    const std::vector<Case> cases = {{-1, {true, true, true}},   {0, {true, true, true}},
                                     {1, {false, true, true}},   {2, {false, false, true}},
                                     {3, {false, false, false}}, {4, {false, false, false}}};
    for (const Case& c : cases) {
        loading->blinkerIndex = c.index;
        loading->UpdateBlinks();
        EXPECT_EQ(Dots(), c.black) << "index " << c.index;
    }
}

TEST_F(LoadingTest, TheDotsRunUpAndDownAndTheLightTurnsWhileNothingLoads) {
    ::Test::LogCapture log;
    Open(false);  // no game scene: the load cannot start, the animation runs on
    EXPECT_TRUE(log.HasSubstring("\"GameScene\" is not available"));
    EXPECT_EQ(loading->Operation(), nullptr);
    std::vector<int> seen;
    int last = loading->blinkerIndex;
    // Eleven changes 0.2 s apart take a little over 2.2 s; the limit of 3 s leaves room for frame
    // rounding and still ends the loop if the dots stop.
    for (int frame = 0; frame < 60 * 3 && seen.size() < 11; ++frame) {
        driver.Step(1);
        if (loading->blinkerIndex != last) seen.push_back(last = loading->blinkerIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 0, -1, 0, 1}));
    // Ten degrees a second about the axis facing the viewer.
    const float before = LightAngle();
    driver.AdvanceGame(1.0);
    // Adding 360 before the remainder handles an angle that wraps: from 355 to 5 is -350, which
    // becomes 10. One frame turns the light by about 0.17 degrees, so the tolerance allows for a
    // frame more or less.
    EXPECT_NEAR(std::fmod(LightAngle() - before + 360.0f, 360.0f), 10.0f, 0.3f);
}

TEST_F(LoadingTest, AtNinetyPercentTheCoverFadesInNineteenStepsThenTheGameSceneTakesOver) {
    Open(true);
    const Engine::AsyncOperation* load = loading->Operation();
    ASSERT_NE(load, nullptr);
    EXPECT_FLOAT_EQ(loading->FadeImg->Color().a, 0.0f);
    ASSERT_TRUE(driver.StepUntil([&] { return load->Progress() >= Loading::ACTIVATION_PROGRESS; }, 60));
    const double fadeStart = Engine::Time::TimeAsDouble();

    // Mid-fade the light and the dots have slowed by one factor per step.
    ASSERT_TRUE(driver.StepUntil([&] { return loading->FadeImg->Color().a > 0.49f; }, 600));
    const int steps = static_cast<int>(std::lround(loading->FadeImg->Color().a / Loading::FADE_STEP));
    EXPECT_EQ(steps, 10);
    EXPECT_NEAR(loading->rotatorSpeed, 10.0f * std::pow(0.9f, 10.0f), 1e-4f);
    EXPECT_NEAR(loading->blinkerDelay, 0.2f * std::pow(1.3f, 10.0f), 1e-4f);
    EXPECT_FALSE(load->AllowSceneActivation());

    ASSERT_TRUE(driver.StepUntil([&] { return load->AllowSceneActivation(); }, 600));
    EXPECT_NEAR(loading->FadeImg->Color().a, 0.95f, 1e-5f);
    EXPECT_NEAR(loading->rotatorSpeed, 10.0f * std::pow(0.9f, 19.0f), 1e-4f);
    // 19 waits of 0.1 s, each followed by one more frame.
    const double fade = Engine::Time::TimeAsDouble() - fadeStart;
    // The lower bound is 19 times 0.1 s plus one frame, about 2.22 s. The upper bound, about 2.53
    // s, grants each wait one more frame, since a wait can only end on a frame.
    EXPECT_GE(fade, 1.9 + 19.0 / 60.0 - 1e-6);
    EXPECT_LE(fade, 1.9 + 19.0 * 2.0 / 60.0 + 1e-6);

    ASSERT_TRUE(driver.StepUntil([&] { return load->IsDone(); }, 10));
    // Once the new scene has replaced the old one, the script is gone with its object, so only
    // lookups by name follow.
    driver.Step(1);
    EXPECT_NE(Engine::GameObject::FindByName("Game Root"), nullptr);
    EXPECT_EQ(Engine::GameObject::FindByName("Loading"), nullptr);
}

}  // namespace
