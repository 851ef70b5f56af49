/*
 * Checks the rate text by itself, then the whole counter under a frame driver whose frame time the
 * test picks, so the expected rate follows from that number and not from the machine's speed. The
 * fixture's tests put a label and a counter on one object, step frames and read the label back.
 * The time scale is static engine state: the pause test changes it and the fixture's destructor
 * restores it.
 */
#include "game/FPSCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "tests/support/LogCapture.h"

namespace GameTesting {
namespace {

TEST(FPSCounterFormat, RoundsHalvesToTheEvenNeighbour) {
    // The halves here are exact in a float, so 58.5 is a true tie and goes down to 58, while 59.49
    // is simply nearer to 59.
    const std::vector<std::pair<float, std::string>> cases = {
        {59.5f, "FPS :60"}, {58.5f, "FPS :58"}, {60.0f, "FPS :60"}, {59.49f, "FPS :59"},
        {0.5f, "FPS :0"},   {1.5f, "FPS :2"},   {2.5f, "FPS :2"},   {89.999f, "FPS :90"},
    };
    for (const auto& [rate, text] : cases) EXPECT_EQ(FPSCounter::FormatRate(rate), text) << rate;
}

class FPSCounterTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the test early; a scale left at 0 would make later counters
    // show "Pause".
    ~FPSCounterTest() override { Engine::Time::SetTimeScale(1.0f); }

    Engine::UI::Text* MakeCounter() {
        Engine::GameObject* object = Engine::GameObject::Create("FPS");
        // The label goes on before the counter, so it is there whenever the counter starts.
        auto* text = object->AddComponent<Engine::UI::Text>();
        counter = object->AddComponent<FPSCounter>();
        return text;
    }

    FPSCounter* counter = nullptr;
};

// The rate is measured on the frame that ends the first 0.1 s wait, then every 0.6 s.
TEST_F(FPSCounterTest, ShowsTheRateOfTheFrameTime) {
    const std::vector<std::pair<double, std::string>> cases = {
        {1.0 / 60.0, "FPS :60"}, {1.0 / 30.0, "FPS :30"}, {0.25, "FPS :4"}};
    for (const auto& [frameTime, expected] : cases) {
        SCOPED_TRACE(expected);
        ::Test::FrameDriver driver(frameTime);
        Engine::UI::Text* text = MakeCounter();
        driver.Step();
        // One frame never ends the first wait, not even the 0.25 s frame that is longer than it.
        EXPECT_EQ(text->GetText(), "");
        ASSERT_TRUE(driver.StepUntil([&] { return !text->GetText().empty(); }, 100));
        EXPECT_EQ(text->GetText(), expected);
        EXPECT_NEAR(counter->count, 1.0 / frameTime, 1e-3);
    }
}

TEST_F(FPSCounterTest, ShowsPauseWhileTimeStandsStill) {
    ::Test::FrameDriver driver;
    Engine::Time::SetTimeScale(0.0f);
    Engine::UI::Text* text = MakeCounter();
    driver.Step();
    EXPECT_EQ(text->GetText(), "Pause");
    driver.Step(600);
    EXPECT_EQ(text->GetText(), "Pause");

    // Once time runs again the half-second wait ends and the rate comes back.
    Engine::Time::SetTimeScale(1.0f);
    // The frame limit turns a counter that never recovers into a failure instead of an endless
    // loop.
    ASSERT_TRUE(driver.StepUntil([&] { return text->GetText() != "Pause"; }, 120));
    EXPECT_EQ(text->GetText(), "FPS :60");

    // A scale other than 1 is a pause too, checked at the start of each round.
    Engine::Time::SetTimeScale(0.5f);
    ASSERT_TRUE(driver.StepUntil([&] { return text->GetText() == "Pause"; }, 200));
}

TEST_F(FPSCounterTest, WithoutALabelItReportsAndDoesNothing) {
    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    auto* alone = Engine::GameObject::Create("Alone")->AddComponent<FPSCounter>();
    driver.Step(30);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Error, "FPSCounter on 'Alone' has no text label"));
    // No routine is left running, so the counter costs nothing in later frames.
    EXPECT_EQ(alone->RunningRoutineCount(), 0);
}

}  // namespace
}  // namespace GameTesting
