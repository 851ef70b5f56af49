#include "services/routines/RoutineManager.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "tests/support/FrameDriver.h"

namespace Brevanto::RoutineManager {
namespace {

Engine::Routine CountFrames(int& steps) {
    for (;;) {
        ++steps;
        co_await Engine::NextFrame{};
    }
}

class RoutineManagerTest : public ::testing::Test {
protected:
    ::Test::FrameDriver driver;
    RoutineManager* routines = Engine::GameObject::Create("RoutineManager")->AddComponent<RoutineManager>();
};

TEST_F(RoutineManagerTest, BeginRunsTheFirstStepAtOnceAndStopEndsIt) {
    int steps = 0;
    Engine::RoutineHandle handle = routines->Begin(CountFrames(steps));
    EXPECT_EQ(steps, 1);
    driver.Step(2);
    EXPECT_EQ(steps, 3);
    routines->Stop(handle);
    EXPECT_FALSE(handle);
    driver.Step(2);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(routines->RunningRoutineCount(), 0);
}

TEST_F(RoutineManagerTest, BeginIntoAHandleLeavesTheEarlierRoutineRunning) {
    int first = 0;
    int second = 0;
    Engine::RoutineHandle current;
    routines->Begin(CountFrames(first), current);
    const Engine::RoutineHandle firstHandle = current;
    routines->Begin(CountFrames(second), current);
    EXPECT_NE(current, firstHandle);
    driver.Step();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    routines->Stop(current);
    driver.Step();
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 2);

    Engine::RoutineHandle unset;
    routines->Stop(unset);  // nothing to stop
    EXPECT_FALSE(unset);
    EXPECT_EQ(routines->RunningRoutineCount(), 1);
    Engine::RoutineHandle copy = firstHandle;
    routines->Stop(copy);
}

}  // namespace
}  // namespace Brevanto::RoutineManager
