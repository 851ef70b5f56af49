/*
 * Drives routines on a real Behaviour frame by frame and checks when they resume, how they end and
 * that their coroutine frames stay intact. A test starts routines on the fixture's host, advances
 * the driver by 0.25 s frames and compares traces, step counters and the world's routine count.
 * The first step runs inside StartRoutine, so a counter reads one more than the passes that have
 * resumed the routine. Routines mostly report through references to locals of the test, so those
 * still running at the end are stopped before the locals go away where they could write to them.
 */
#include "platform/engine/Routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::GameObject;
using Engine::Routine;
using ::testing::ElementsAre;

// Sets a flag when the coroutine frame that holds it is destroyed.
struct FrameGuard {
    // Must outlive the coroutine frame, since the destructor writes through it.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Records its callbacks in trace. A routine given the same vector adds its steps between them,
// which shows the order within a frame.
class Host : public Engine::Behaviour {
public:
    void Update() override { trace.push_back("Update"); }
    void LateUpdate() override { trace.push_back("LateUpdate"); }
    std::vector<std::string> trace;
};

// The object is created in the constructor body, so the driver and the log capture already exist
// by then. Both pointers are plain and dangle once a test destroys the object or the component.
class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        object = GameObject::Create("host");
        host = object->AddComponent<Host>();
    }
    ::Test::FrameDriver driver{0.25};  // exact in binary, so waits land on known frames
    ::Test::LogCapture log;
    GameObject* object = nullptr;
    Host* host = nullptr;
};

// The coroutine frame keeps only a reference to the trace, so the vector has to outlive the
// routine.
Routine Steps(std::vector<std::string>& trace) {
    trace.push_back("step1");
    co_await Engine::NextFrame{};
    trace.push_back("step2");
    co_await Engine::WaitForEndOfFrame{};
    trace.push_back("end of frame");
}

TEST_F(RoutineTest, FirstStepRunsInsideStartThenAfterUpdateThenAtTheEndOfTheFrame) {
    // Runs one frame first and clears the trace, so that only callbacks after the start are
    // compared.
    driver.Step();
    host->trace.clear();
    host->StartRoutine(Steps(host->trace));
    EXPECT_THAT(host->trace, ElementsAre("step1"));
    driver.Step();
    // The wait for the end of the frame begins in the routine pass after Update and is met in that
    // same frame, after LateUpdate.
    EXPECT_THAT(host->trace, ElementsAre("step1", "Update", "step2", "LateUpdate", "end of frame"));
    EXPECT_EQ(Engine::World::RoutineCount(), 0);
}

// Records the frame in which the wait ended.
template <class Wait>
Routine WaitAndRecord(Wait wait, int& resumedFrame) {
    // std::move only casts here: the awaiter is the parameter itself, which lives in the coroutine
    // frame. The address that WaitUntil stores as its context therefore stays valid while the
    // routine is suspended.
    co_await std::move(wait);
    resumedFrame = Engine::Time::FrameCount();
}

struct WaitCase {
    const char* name;
    float timeScale;
    bool realTime;
    float seconds;
    int resumedFrame;  // 0: still waiting after 40 frames
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, WaitEndsInTheExpectedFrame) {
    const WaitCase& c = GetParam();
    Engine::Time::SetTimeScale(c.timeScale);
    driver.Step();  // frame 1: game time 0.25 * scale, real time 0.25
    int resumed = 0;
    if (c.realTime)
        host->StartRoutine(WaitAndRecord(Engine::WaitForSecondsRealtime{c.seconds}, resumed));
    else
        host->StartRoutine(WaitAndRecord(Engine::WaitForSeconds{c.seconds}, resumed));
    driver.Step(40);
    EXPECT_EQ(resumed, c.resumedFrame);
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest,
                         ::testing::Values(WaitCase{"game_scale_1", 1.0f, false, 1.0f, 5},
                                           WaitCase{"game_scale_half", 0.5f, false, 1.0f, 9},
                                           WaitCase{"game_scale_0", 0.0f, false, 1.0f, 0},
                                           WaitCase{"game_zero_seconds_waits_a_frame", 1.0f, false, 0.0f, 2},
                                           WaitCase{"real_scale_1", 1.0f, true, 1.0f, 5},
                                           WaitCase{"real_scale_0", 0.0f, true, 1.0f, 5}),
                         [](const ::testing::TestParamInfo<WaitCase>& caseInfo) {
                             // The name becomes part of the test's name, so it has to be unique
                             // among the cases and free of spaces.
                             return std::string(caseInfo.param.name);
                         });

TEST_F(RoutineTest, WaitUntilTestsAtOnceThenOncePerFrame) {
    int tests = 0;
    bool open = false;
    // WaitUntil copies this closure, but the captures are references, so the copy still counts in
    // tests and sees open change.
    auto condition = [&] {
        ++tests;
        return open;
    };
    int resumed = -1;
    host->StartRoutine(WaitAndRecord(Engine::WaitUntil{condition}, resumed));
    EXPECT_EQ(tests, 1);
    driver.Step(3);
    // One test from await_ready inside StartRoutine plus one in each of three frames.
    EXPECT_EQ(tests, 4);
    EXPECT_EQ(resumed, -1);
    open = true;
    driver.Step();
    EXPECT_EQ(resumed, 4);
    driver.Step();
    // The fifth test, in frame 4, ended the wait; a further frame must not test again.
    EXPECT_EQ(tests, 5);

    // A condition that already holds never suspends.
    int immediate = -1;
    host->StartRoutine(WaitAndRecord(Engine::WaitUntil{[] { return true; }}, immediate));
    EXPECT_EQ(immediate, Engine::Time::FrameCount());
}

// Never returns, so guard reports the moment the scheduler destroys the frame. After n passes
// steps is n + 1.
Routine Forever(bool& destroyed, int& steps) {
    FrameGuard guard{&destroyed};
    for (;;) {
        ++steps;
        co_await Engine::NextFrame{};
    }
}

TEST_F(RoutineTest, StoppedByHandleAndEndedWithItsObject) {
    bool destroyedA = false, destroyedB = false, destroyedC = false;
    int stepsA = 0, stepsB = 0, stepsC = 0;
    Engine::RoutineHandle a = host->StartRoutine(Forever(destroyedA, stepsA));
    host->StartRoutine(Forever(destroyedB, stepsB));
    driver.Step(2);
    EXPECT_EQ(stepsA, 3);
    host->StopRoutine(a);
    // The routine is suspended at this point, so stopping it destroys its frame within the call.
    EXPECT_TRUE(destroyedA);
    host->StopRoutine(a);  // a stale handle changes nothing
    driver.Step();
    EXPECT_EQ(stepsA, 3);
    EXPECT_EQ(stepsB, 4);

    // Disabling the behaviour does not stop its routines; deactivating the object does.
    host->SetEnabled(false);
    driver.Step();
    EXPECT_EQ(stepsB, 5);
    object->SetActive(false);
    EXPECT_TRUE(destroyedB);
    EXPECT_EQ(host->RunningRoutineCount(), 0);

    // Not started on an inactive object.
    Engine::RoutineHandle refused = host->StartRoutine(Forever(destroyedC, stepsC));
    // The body never began, so no FrameGuard was built and destroyedC is still false for the next
    // start.
    EXPECT_FALSE(refused);
    EXPECT_EQ(stepsC, 0);
    EXPECT_TRUE(log.HasSubstring("is inactive"));

    object->SetActive(true);
    host->StartRoutine(Forever(destroyedC, stepsC));
    // Removes only the component; host dangles from here on and must not be used again.
    Engine::DestroyImmediate(host);
    EXPECT_TRUE(destroyedC);
    EXPECT_EQ(Engine::World::RoutineCount(), 0);
}

// self is a reference because the handle does not exist until StartRoutine returns. The first step
// suspends without reading it, and by the next frame the caller has assigned it.
Routine StopsItself(Host* host, Engine::RoutineHandle& self, bool& destroyed, bool& ranOn) {
    FrameGuard guard{&destroyed};
    co_await Engine::NextFrame{};
    host->StopRoutine(self);
    ranOn = true;  // the current step finishes; the routine ends at its next wait
    co_await Engine::NextFrame{};
    ADD_FAILURE() << "resumed after being stopped";
}

// The object goes away while this step is still running, so the code after the call must not touch
// it. The frame itself has to survive until the next wait.
Routine DestroysItsObject(GameObject* object, bool& destroyed) {
    FrameGuard guard{&destroyed};
    co_await Engine::NextFrame{};
    Engine::DestroyImmediate(object);
    co_await Engine::NextFrame{};
    ADD_FAILURE() << "resumed after its object was destroyed";
}

TEST_F(RoutineTest, RoutineStoppingItselfOrDestroyingItsObjectEndsCleanly) {
    Engine::RoutineHandle self;
    bool destroyed = false, ranOn = false;
    self = host->StartRoutine(StopsItself(host, self, destroyed, ranOn));
    driver.Step();
    EXPECT_TRUE(ranOn);
    EXPECT_TRUE(destroyed);

    bool destroyed2 = false;
    host->StartRoutine(DestroysItsObject(object, destroyed2));
    // The first frame destroys the object; the second gives a wrongly kept routine the chance to
    // resume and report a failure.
    driver.Step(2);
    EXPECT_TRUE(destroyed2);
    EXPECT_EQ(Engine::World::RoutineCount(), 0);
}

Routine Child(std::vector<std::string>& trace, bool fail) {
    trace.push_back("child start");
    co_await Engine::NextFrame{};
    if (fail) throw std::runtime_error("child failed");
    trace.push_back("child end");
}

Routine Parent(std::vector<std::string>& trace, bool fail) {
    trace.push_back("parent start");
    // The child is moved into the awaiter, which lives in this routine's frame for the length of
    // the wait. Destroying the parent therefore destroys a suspended child too.
    co_await Child(trace, fail);
    trace.push_back("parent end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    std::vector<std::string> trace;
    host->StartRoutine(Parent(trace, false));
    EXPECT_THAT(trace, ElementsAre("parent start", "child start"));
    driver.Step();
    // Parent and child finish in one step: going back to the caller costs no extra frame.
    EXPECT_THAT(trace, ElementsAre("parent start", "child start", "child end", "parent end"));
    EXPECT_EQ(Engine::World::RoutineCount(), 0);
}

TEST_F(RoutineTest, FailureInsideANestedRoutineEndsTheChainAndIsLoggedOnce) {
    std::vector<std::string> trace;
    host->StartRoutine(Parent(trace, true));
    int otherSteps = 0;
    bool otherDestroyed = false;
    host->StartRoutine(Forever(otherDestroyed, otherSteps));
    // The child throws in the first frame. The unrelated routine must be stepped in that frame and
    // the next, giving 1 + 2 = 3 steps.
    driver.Step(2);
    EXPECT_THAT(trace, ElementsAre("parent start", "child start"));
    EXPECT_EQ(log.Lines(Engine::Log::Level::Exception), std::vector<std::string>{"child failed"});
    EXPECT_EQ(otherSteps, 3);
    EXPECT_EQ(Engine::World::RoutineCount(), 1);
    host->StopAllRoutines();  // its frame refers to this test's locals
    EXPECT_TRUE(otherDestroyed);
}

TEST_F(RoutineTest, RoutineStoppedByAnEarlierOneInTheSamePassDoesNotResume) {
    int stepsLater = 0;
    bool destroyedLater = false;
    Engine::RoutineHandle later;
    // Takes what it needs as parameters, which are kept in the coroutine frame. The handle is
    // passed by reference because it is assigned only after this routine has started.
    auto stopper = [](Host* h, Engine::RoutineHandle& target) -> Routine {
        co_await Engine::NextFrame{};
        h->StopRoutine(target);
    };
    host->StartRoutine(stopper(host, later));
    later = host->StartRoutine(Forever(destroyedLater, stepsLater));
    driver.Step();
    // Only the step inside StartRoutine ran; the stop came before the pass reached this routine.
    EXPECT_EQ(stepsLater, 1);
    EXPECT_TRUE(destroyedLater);
}

// A condition runs inside the pass and may throw, stop its own routine or start others (which
// can move the scheduler's slots). The pass must end or resume that routine as the case says
// and still step the routine after it exactly once.
struct ConditionCase {
    const char* name;
    enum Action { Throw, StopOwn, StartMany } action;
    bool resumes;  // the waiting routine goes on after its condition
};

class RoutineConditionTest : public RoutineTest, public ::testing::WithParamInterface<ConditionCase> {};

// The waiting routine starts first and a Forever routine second, so the pass tests the condition
// before it reaches the other one. The condition stays idle for one frame, then performs its
// action once, in the second.
TEST_P(RoutineConditionTest, PassStaysSoundAroundTheCondition) {
    const ConditionCase& c = GetParam();
    constexpr int STARTED = 100;
    bool armed = false;
    bool destroyed = false;
    bool resumed = false;
    Engine::RoutineHandle own;
    int startedSteps = 0;
    std::array<bool, STARTED> startedDestroyed{};
    auto condition = [&] {
        // Idle while unarmed, so neither the test in await_ready nor the one in the first frame
        // acts. The action then happens inside the scheduler's own test.
        if (!armed) return false;
        switch (c.action) {
            case ConditionCase::Throw:
                throw std::runtime_error("condition failed");
            case ConditionCase::StopOwn:
                host->StopRoutine(own);
                // Returning true after the stop checks that the stop wins: the routine must not
                // resume although its condition holds.
                return true;
            case ConditionCase::StartMany:
                // Starts 100 routines in the middle of the pass. A total of exactly 100 steps
                // after this frame also shows that none was stepped a second time in the same
                // pass.
                for (bool& flag : startedDestroyed) host->StartRoutine(Forever(flag, startedSteps));
                return true;
        }
        return false;
    };
    // The coroutine reaches its captures through this closure, not through copies in its frame.
    // The closure is therefore a named local that outlives the routine, not a temporary.
    auto waiter = [&]() -> Routine {
        FrameGuard guard{&destroyed};
        co_await Engine::WaitUntil{condition};
        resumed = true;
        // Keeps the frame alive beyond the armed frame. Without this wait a resumed routine would
        // end in the same step and set destroyed, just like the cases that must not resume.
        co_await Engine::NextFrame{};
    };
    own = host->StartRoutine(waiter());
    int laterSteps = 0;
    bool laterDestroyed = false;
    host->StartRoutine(Forever(laterDestroyed, laterSteps));
    driver.Step();
    ASSERT_EQ(laterSteps, 2);
    const int before = Engine::World::RoutineCount();

    armed = true;
    driver.Step();
    EXPECT_EQ(resumed, c.resumes);
    EXPECT_EQ(destroyed, !c.resumes);
    EXPECT_EQ(laterSteps, 3);
    EXPECT_EQ(log.Count(Engine::Log::Level::Exception), c.action == ConditionCase::Throw ? 1 : 0);
    const int started = c.action == ConditionCase::StartMany ? STARTED : 0;
    EXPECT_EQ(startedSteps, started);  // their first steps ran inside the condition
    // With two routines before, throwing and stopping leave 1, while starting many leaves 102.
    EXPECT_EQ(Engine::World::RoutineCount(), before + started - (c.resumes ? 0 : 1));

    armed = false;
    driver.Step();
    EXPECT_EQ(laterSteps, 4);
    EXPECT_EQ(startedSteps, 2 * started);
    host->StopAllRoutines();  // their frames point at this test's locals
    EXPECT_TRUE(laterDestroyed);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, RoutineConditionTest,
    ::testing::Values(ConditionCase{"throws", ConditionCase::Throw, false},
                      ConditionCase{"stops_its_own_routine", ConditionCase::StopOwn, false},
                      ConditionCase{"starts_many_routines", ConditionCase::StartMany, true}),
    [](const ::testing::TestParamInfo<ConditionCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Keeps a local block of its own stamp and checks it at every step: a frame whose memory
// another routine was handed would show another stamp.
template <std::size_t Bytes>
Routine Keeper(int stamp, int steps, int& broken, int& finished) {
    // Used across the wait, so it is stored in the coroutine frame, and Bytes thereby sets the
    // least size of that frame.
    std::array<int, Bytes / sizeof(int)> own;
    own.fill(stamp);
    for (int i = 0; i < steps; ++i) {
        co_await Engine::NextFrame{};
        for (int value : own)
            if (value != stamp) ++broken;
        // Fills the block again so that one overwrite is counted once, not again at every later
        // step.
        own.fill(stamp);
    }
    ++finished;
}

TEST_F(RoutineTest, FramesOfEndedRoutinesAreReusedWithoutTouchingLiveOnes) {
    int broken = 0, finished = 0;
    // Small, mid-sized and larger-than-pooled frames, ending at different frames, started
    // again in waves while others still run.
    std::vector<Engine::RoutineHandle> started;
    for (int wave = 0; wave < 4; ++wave) {
        for (int i = 0; i < 30; ++i) {
            // Unique over the four waves, as i stays below 100, so bytes from any other Keeper
            // show as a wrong value.
            const int stamp = wave * 100 + i;
            const int steps = 1 + (i * 7 + wave) % 5;
            switch (i % 3) {
                case 0:
                    started.push_back(host->StartRoutine(Keeper<16>(stamp, steps, broken, finished)));
                    break;
                case 1:
                    started.push_back(host->StartRoutine(Keeper<400>(stamp, steps, broken, finished)));
                    break;
                default:
                    started.push_back(host->StartRoutine(Keeper<3000>(stamp, steps, broken, finished)));
                    break;
            }
        }
        // Goes over the handles of earlier waves as well; those routines were already stopped, and
        // a stale handle has no effect. New ones are stopped while suspended in their first wait,
        // so their blocks are free for the next wave.
        for (std::size_t i = 0; i < started.size(); i += 4) host->StopRoutine(started[i]);
        driver.Step(2);
    }
    // The longest routine needs five resumes, and the last wave gets 2 + 6 = 8. Of 120 routines
    // the 30 at indices divisible by four are stopped, so 90 finish.
    driver.Step(6);
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(Engine::World::RoutineCount(), 0);
    EXPECT_GT(finished, 60);  // the stopped ones never finish
}

// Starts a routine when the frame that holds it is destroyed.
struct StartsOnDestroy {
    Host* host;
    Routine (*make)(int&, int&);
    int* steps;
    int* broken;
    // Runs while the frame holding this object still occupies its block, so the routine started
    // here must be given a different one.
    ~StartsOnDestroy() { host->StartRoutine(make(*steps, *broken)); }
};

// The array is kept in the coroutine frame between steps, so a block shared with another routine
// would show as values other than 7. It never returns and has to be stopped before steps and
// broken go out of scope.
Routine CountsWithAGuard(int& steps, int& broken) {
    int guard[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    for (;;) {
        ++steps;
        for (int value : guard)
            if (value != 7) ++broken;
        co_await Engine::NextFrame{};
    }
}

Routine EndsAndStartsAnother(Host* host, int& steps, int& broken) {
    StartsOnDestroy starter{host, &CountsWithAGuard, &steps, &broken};
    co_await Engine::NextFrame{};
    // Returns: the frame goes after this step, and its local starts the next routine.
}

TEST_F(RoutineTest, RoutineStartedWhileAnEndedRoutineIsTornDownRunsOnItsOwnFrame) {
    int steps = 0, broken = 0;
    host->StartRoutine(EndsAndStartsAnother(host, steps, broken));
    // The first step only built starter and suspended; nothing has been counted yet.
    EXPECT_EQ(steps, 0);
    driver.Step();  // the first ends; its local's destructor starts the second, first step at once
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(Engine::World::RoutineCount(), 1);
    // The block the first routine gave back goes to the next routine of its size.
    int otherSteps = 0, otherBroken = 0;
    host->StartRoutine(CountsWithAGuard(otherSteps, otherBroken));
    driver.Step(3);
    // One step at its start plus three frames; the routine started just above reaches 4 in the
    // same way.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(otherSteps, 4);
    EXPECT_EQ(broken + otherBroken, 0);
    host->StopAllRoutines();
    EXPECT_EQ(Engine::World::RoutineCount(), 0);
}

// Starts the new routine from inside its own last step, so the scheduler gains a routine while it
// is still running this one.
Routine StartsAnotherAndEnds(Host* host, int& steps, int& broken) {
    co_await Engine::NextFrame{};
    host->StartRoutine(CountsWithAGuard(steps, broken));
}

TEST_F(RoutineTest, RoutineStartedInTheLastStepOfAnotherKeepsRunning) {
    int steps = 0, broken = 0;
    for (int i = 0; i < 3; ++i) host->StartRoutine(StartsAnotherAndEnds(host, steps, broken));
    driver.Step();
    EXPECT_EQ(steps, 3);
    driver.Step(2);
    // The three new routines share one counter: 3 first steps, then 3 in each of two frames, makes
    // 9. The routines that started them are gone, so the count below is 3.
    EXPECT_EQ(steps, 9);
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(Engine::World::RoutineCount(), 3);
    host->StopAllRoutines();
}

// Alternates between the pass after Update and the one at the end of the frame. A wait for the end
// of the frame begun after Update ends in the same frame, while NextFrame begun at the end of
// frame 2 ends in frame 3.
TEST_F(RoutineTest, WaitsSwitchingBetweenPassesKeepTheirFrames) {
    std::vector<std::string> trace;
    auto switching = [](std::vector<std::string>& out) -> Routine {
        co_await Engine::WaitForEndOfFrame{};
        out.push_back("end " + std::to_string(Engine::Time::FrameCount()));
        co_await Engine::NextFrame{};
        out.push_back("next " + std::to_string(Engine::Time::FrameCount()));
        co_await Engine::WaitForEndOfFrame{};
        out.push_back("end " + std::to_string(Engine::Time::FrameCount()));
        // Begins at the end of frame 3, at game time 0.75, so it is due at 1.25, which is frame 5.
        co_await Engine::WaitForSeconds{0.5f};
        out.push_back("seconds " + std::to_string(Engine::Time::FrameCount()));
        co_await Engine::WaitForEndOfFrame{};
        out.push_back("end " + std::to_string(Engine::Time::FrameCount()));
    };
    driver.Step();  // frame 1
    host->StartRoutine(switching(trace));
    driver.Step(5);
    EXPECT_THAT(trace, ElementsAre("end 2", "next 3", "end 3", "seconds 5", "end 5"));
}

}  // namespace
