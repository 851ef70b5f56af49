#include "platform/engine/MainThread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace {

using ::testing::ElementsAre;

TEST(MainThreadTest, DrainRunsInOrderLogsFailuresAndDefersActionsPostedDuringIt) {
    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    std::vector<int> ran;
    Engine::MainThread::Post([&] { ran.push_back(1); });
    Engine::MainThread::Post([] { throw std::runtime_error("action failed"); });
    Engine::MainThread::Post([&] {
        ran.push_back(3);
        Engine::MainThread::Post([&] { ran.push_back(4); });
    });
    Engine::MainThread::Post(nullptr);  // ignored
    EXPECT_EQ(Engine::MainThread::Pending(), 3);

    driver.Step();
    EXPECT_THAT(ran, ElementsAre(1, 3));
    EXPECT_TRUE(log.Has(Engine::Log::Level::Exception, "action failed"));
    EXPECT_EQ(Engine::MainThread::Pending(), 1);
    driver.Step();
    EXPECT_THAT(ran, ElementsAre(1, 3, 4));
    EXPECT_TRUE(Engine::MainThread::IsMainThread());
}

}  // namespace
