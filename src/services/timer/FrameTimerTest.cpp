#include "services/timer/FrameTimer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "promise/ExceptionMessage.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace Brevanto::FrameTimer {
namespace {

using Promises::IPromisePtr;
using Promises::PromiseState;

bool Resolved(const IPromisePtr<>& p) {
    return p->CurrentState() == PromiseState::Resolved;
}
bool Pending(const IPromisePtr<>& p) {
    return p->CurrentState() == PromiseState::Pending;
}

class FrameTimerTest : public ::testing::Test {
protected:
    explicit FrameTimerTest(double frameTime = 0.1) : driver(frameTime) {
        Engine::GameObject* object = Engine::GameObject::Create("FrameTimer");
        timer = object->AddComponent<FrameTimer>();
    }
    ~FrameTimerTest() override { Engine::Time::SetTimeScale(1.0f); }

    ::Test::FrameDriver driver;
    FrameTimer* timer = nullptr;
};

TEST_F(FrameTimerTest, GameSecondsStandStillAtTimeScaleZeroRealSecondsDoNot) {
    Engine::Time::SetTimeScale(0.0f);
    auto game = timer->WaitFor(0.5f);
    auto real = timer->WaitForUnscaled(0.5f);
    driver.AdvanceReal(0.45);
    EXPECT_TRUE(Pending(real));
    driver.AdvanceReal(0.2);
    EXPECT_TRUE(Resolved(real));
    driver.Step(50);
    EXPECT_TRUE(Pending(game));

    Engine::Time::SetTimeScale(1.0f);
    driver.AdvanceGame(0.35);
    EXPECT_TRUE(Pending(game));
    driver.AdvanceGame(0.2);
    EXPECT_TRUE(Resolved(game));
    EXPECT_EQ(timer->RunningWaitCount(), 0);
}

TEST_F(FrameTimerTest, AWaitStartsInTheNextStepAndNextFrameEndsWithThatFrame) {
    auto next = timer->WaitForNextFrame();
    EXPECT_TRUE(Pending(next));  // only queued
    driver.Step();
    EXPECT_TRUE(Resolved(next));  // started in this frame's step, resolved at its end
}

TEST_F(FrameTimerTest, WaitUntilTestsOnStartThenOncePerFrame) {
    int tests = 0;
    bool open = false;
    auto wait = timer->WaitUntil([&] {
        ++tests;
        return open;
    });
    driver.Step();
    EXPECT_EQ(tests, 1);
    EXPECT_EQ(timer->RunningWaitCount(), 1);
    driver.Step(3);
    EXPECT_EQ(tests, 4);
    open = true;
    driver.Step();
    EXPECT_EQ(tests, 5);
    EXPECT_TRUE(Resolved(wait));
    EXPECT_EQ(timer->RunningWaitCount(), 0);

    // A condition that already holds resolves in the starting drain and leaves no entry.
    auto at_once = timer->WaitUntil([] { return true; });
    driver.Step();
    EXPECT_TRUE(Resolved(at_once));
    EXPECT_EQ(timer->RunningWaitCount(), 0);
    EXPECT_FALSE(timer->Cancel(at_once));
}

struct EvaluateCase {
    const char* name;
    float duration;
    float timeScale;
    int frames;
    std::vector<float> seen;
    bool resolved;
};

class FrameTimerEvaluate : public FrameTimerTest, public ::testing::WithParamInterface<EvaluateCase> {
protected:
    FrameTimerEvaluate() : FrameTimerTest(0.25) {}
};

TEST_P(FrameTimerEvaluate, CallsBackFromZeroToOneThenResolves) {
    const EvaluateCase& c = GetParam();
    Engine::Time::SetTimeScale(c.timeScale);
    std::vector<float> seen;
    auto wait = timer->Evaluate(c.duration, [&](float t) { seen.push_back(t); });
    driver.Step(c.frames);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(Resolved(wait), c.resolved);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, FrameTimerEvaluate,
    ::testing::Values(
        // The exact 1.0 reaches the callback twice: once as progress, once as the end.
        EvaluateCase{"OneSecond", 1.0f, 1.0f, 6, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, true},
        EvaluateCase{"ZeroDuration", 0.0f, 1.0f, 2, {0.0f, 1.0f}, true},
        EvaluateCase{"ZeroDurationAtScaleZero", 0.0f, 0.0f, 2, {0.0f, 1.0f}, true},
        EvaluateCase{"NoProgressAtScaleZero", 1.0f, 0.0f, 4, {0.0f, 0.0f, 0.0f, 0.0f}, false}),
    [](const ::testing::TestParamInfo<EvaluateCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(FrameTimerTest, CancelStopsOnlyRunningWaitsAndLeavesThemPending) {
    auto queued = timer->WaitFor(0.3f);
    EXPECT_FALSE(timer->Cancel(queued));  // its start action has not run yet
    auto running = timer->WaitFor(0.3f);
    driver.Step();
    EXPECT_TRUE(timer->Cancel(running));
    EXPECT_FALSE(timer->Cancel(running));
    EXPECT_FALSE(timer->Cancel(nullptr));
    driver.AdvanceGame(1.0);
    EXPECT_TRUE(Resolved(queued));
    EXPECT_TRUE(Pending(running));
    EXPECT_FALSE(timer->Cancel(queued));  // finished
    EXPECT_EQ(timer->RunningWaitCount(), 0);
}

TEST_F(FrameTimerTest, MainThreadHopFromADrainActionResolvesInTheSameDrain) {
    IPromisePtr<> inner;
    auto outer = timer->WaitForMainThread();
    outer->Done([&] { inner = timer->WaitForMainThread(); });
    driver.Step();
    EXPECT_TRUE(Resolved(outer));
    ASSERT_TRUE(inner);
    EXPECT_TRUE(Resolved(inner));
}

TEST_F(FrameTimerTest, OnUpdateRunsEachFrameBeforeTheDrain) {
    std::vector<std::string> order;
    auto connection = timer->OnUpdate().Subscribe([&] { order.push_back("update"); });
    timer->WaitForMainThread()->Done([&] { order.push_back("action"); });
    driver.Step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "action", "update"}));
}

TEST_F(FrameTimerTest, AThrowingActionLeavesTheQueuedOnesForTheNextFrame) {
    ::Test::LogCapture log;
    timer->WaitForMainThread()->Done([] { throw std::runtime_error("handler failed"); });
    auto behind = timer->WaitForMainThread();
    driver.Step();
    EXPECT_TRUE(log.HasSubstring("handler failed"));
    EXPECT_TRUE(Pending(behind));
    driver.Step();
    EXPECT_TRUE(Resolved(behind));
}

TEST_F(FrameTimerTest, BrokenConditionsAndCallbacksRejectInsteadOfHanging) {
    ::Test::LogCapture log;
    auto no_condition = timer->WaitUntil({});
    auto no_callback = timer->Evaluate(1.0f, {});
    int calls = 0;
    auto throwing = timer->WaitUntil([&]() -> bool {
        if (++calls == 2) throw std::runtime_error("condition failed");
        return false;
    });
    driver.Step(3);
    for (const auto& p : {no_condition, no_callback, throwing}) {
        EXPECT_EQ(p->CurrentState(), PromiseState::Rejected);
    }
    std::string message;
    throwing->Catch([&](const std::exception_ptr& e) { message = Promises::ExceptionMessage(e); });
    EXPECT_EQ(message, "condition failed");
    EXPECT_EQ(timer->RunningWaitCount(), 0);
}

TEST_F(FrameTimerTest, WaitsEndUnsettledWithTheTimersObject) {
    auto wait = timer->WaitFor(0.2f);
    driver.Step();
    Engine::Destroy(timer->GameObject());
    driver.AdvanceGame(1.0);
    EXPECT_TRUE(Pending(wait));
}

}  // namespace
}  // namespace Brevanto::FrameTimer
