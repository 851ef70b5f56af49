#include "platform/engine/Runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StartupHooks.h"
#include "platform/engine/Time.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::GameObject;
using ::testing::ElementsAre;

class RunnerTest : public ::testing::Test {
protected:
    ::Test::FrameDriver driver{0.25};
    ::Test::LogCapture log;
    ::Test::HookJournal journal;
};

TEST_F(RunnerTest, TimeFollowsTheManualClockAndTheTimeScale) {
    EXPECT_EQ(Engine::Time::FrameCount(), 0);
    driver.Step(2);
    EXPECT_EQ(Engine::Time::FrameCount(), 2);
    EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Engine::Time::Time(), 0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::RealtimeSinceStartup(), 0.5f);

    Engine::Time::SetTimeScale(0.5f);
    driver.Step(2);
    EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Engine::Time::Time(), 0.75f);
    EXPECT_FLOAT_EQ(Engine::Time::UnscaledTime(), 1.0f);

    Engine::Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
    EXPECT_TRUE(log.HasSubstring("Time scale must be zero or positive"));

    // A long stall is one frame; its game step is capped, real time is not.
    Engine::Time::SetTimeScale(1.0f);
    driver.Jump(10.0);
    driver.Step();
    EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), 10.25f);
    EXPECT_NEAR(Engine::Time::DeltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Engine::Time::RealtimeSinceStartup(), 11.25f);

    // The driver's helpers count whole frames of the kind of time asked for.
    int before = Engine::Time::FrameCount();
    driver.AdvanceReal(1.0);
    EXPECT_EQ(Engine::Time::FrameCount(), before + 4);
    Engine::Time::SetTimeScale(0.5f);
    EXPECT_TRUE(driver.AdvanceGame(1.0));
    EXPECT_EQ(Engine::Time::FrameCount(), before + 12);
    Engine::Time::SetTimeScale(0.0f);
    EXPECT_FALSE(driver.AdvanceGame(1.0, 10));
}

TEST_F(RunnerTest, StartupHooksRunOnceInOrderBeforeTheFirstScene) {
    Engine::StartupHooks::Add("first", [&] { journal.Add("hook first"); });
    Engine::StartupHooks::Add("failing", [] { throw std::runtime_error("hook failed"); });
    Engine::StartupHooks::Add("second", [&] {
        journal.Add("hook second");
        GameObject* kept = GameObject::Create("Dispatcher");
        Engine::DontDestroyOnLoad(kept);
    });
    Engine::SceneManager::RegisterBuilder("First", [&](Engine::Scene&) { journal.Add("scene built"); });
    Engine::RunnerOptions options;
    options.clock = Engine::ClockMode::Manual;
    options.firstScene = "First";
    Engine::Runner runner(options);
    runner.Step();
    runner.Step();
    EXPECT_THAT(journal.Lines(), ElementsAre("hook first", "hook second", "scene built"));
    EXPECT_TRUE(log.Has(Engine::Log::Level::Exception, "hook failed"));
    EXPECT_NE(GameObject::FindByName("Dispatcher"), nullptr);

    Engine::StartupHooks::Add("late", [&] { journal.Add("hook late"); });
    EXPECT_EQ(journal.Lines().back(), "hook late");
    EXPECT_TRUE(log.HasSubstring("added after start-up"));
}

TEST_F(RunnerTest, FrameOrder) {
    GameObject* go = GameObject::Create("go");
    auto* r = go->AddComponent<::Test::HookRecorder>(journal, "go");
    driver.Step();
    journal.Clear();
    r->RecordFrameHooks(true);
    r->RecordFixedUpdate(true);
    Engine::Time::SetFixedDeltaTime(0.25f);
    auto c1 = Engine::FrameEvents::BeforeUpdate().Subscribe([&] { journal.Add("before update"); });
    auto c2 = Engine::FrameEvents::FixedStep().Subscribe([&] { journal.Add("fixed step"); });
    auto c3 = Engine::FrameEvents::Render().Subscribe([&] { journal.Add("render"); });
    auto c4 = Engine::FrameEvents::FrameEnd().Subscribe([&] { journal.Add("frame end"); });
    Engine::MainThread::Post([&] { journal.Add("drain"); });
    driver.Step();
    EXPECT_THAT(journal.Lines(), ElementsAre("drain", "before update", "go.FixedUpdate", "fixed step",
                                             "go.Update", "go.LateUpdate", "render", "frame end"));
}

TEST_F(RunnerTest, ApplicationEventsReachBehavioursThenSubscribers) {
    GameObject* go = GameObject::Create("go");
    go->AddComponent<::Test::HookRecorder>(journal, "go");
    GameObject* off = GameObject::Create("off");
    off->AddComponent<::Test::HookRecorder>(journal, "off");
    off->SetActive(false);
    auto pause = Engine::Application::PauseChanged().Subscribe(
        [&](bool paused) { journal.Add(paused ? "event pause" : "event resume"); });
    auto focus = Engine::Application::FocusChanged().Subscribe(
        [&](bool focused) { journal.Add(focused ? "event focus" : "event blur"); });
    auto quit = Engine::Application::Quitting().Subscribe([&] { journal.Add("event quit"); });
    journal.Clear();

    Engine::Application::SimulatePause(true);
    EXPECT_TRUE(Engine::Application::IsPaused());
    Engine::Application::SimulatePause(false);
    Engine::Application::SimulateFocus(false);
    EXPECT_FALSE(Engine::Application::IsFocused());
    Engine::Application::Quit();
    EXPECT_TRUE(Engine::Application::IsQuitting());
    EXPECT_EQ(journal.Lines().size(), 6u);  // quit waits for the end of the frame
    EXPECT_EQ(driver.Runner().RunUntilQuit(100), 1);
    EXPECT_THAT(journal.Lines(), ElementsAre("go.Pause", "event pause", "go.Resume", "event resume",
                                             "go.Blur", "event blur", "go.Start", "go.Quit", "event quit"));
    EXPECT_EQ(driver.Runner().RunFrames(5), 0);

    driver.Runner().Shutdown();
    EXPECT_EQ(journal.Lines().back(), "off.OnDestroy");
    EXPECT_EQ(journal.Count("go.OnDestroy"), 1);
}

}  // namespace
