#include "services/servertime/ServerTimeManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "tests/support/FrameDriver.h"

namespace Brevanto::ServerTime {
namespace {

class ServerTimeManagerTest : public ::testing::Test {
protected:
    ServerTimeManagerTest() {
        clock->SetClock([this] { return deviceSeconds; });
        clock->Now().AddOnValueChanged(
            Core::ValueHanlder<std::int64_t>::Bind(this, [this](std::int64_t v) { seen.push_back(v); }));
    }

    ::Test::FrameDriver driver;
    ServerTimeManager* clock =
        Engine::GameObject::Create("ServerTimeManager")->AddComponent<ServerTimeManager>();
    std::int64_t deviceSeconds = 1'700'000'000;
    std::vector<std::int64_t> seen;
};

TEST_F(ServerTimeManagerTest, NowStaysAtZeroUntilTheModuleHasStarted) {
    driver.Step(3);
    EXPECT_EQ(clock->Now().Value(), 0);
    EXPECT_TRUE(seen.empty());
    clock->Init();
    EXPECT_EQ(clock->Now().Value(), deviceSeconds);
}

TEST_F(ServerTimeManagerTest, NowChangesOncePerSecondAndFollowsClockJumps) {
    clock->Init();
    clock->Now();
    driver.Step(5);
    clock->Now();
    EXPECT_EQ(seen, std::vector<std::int64_t>{1'700'000'000});  // same second: one event
    deviceSeconds += 1;
    driver.Step();
    clock->Now();
    deviceSeconds -= 3600;  // the device's clock set back an hour
    driver.Step();
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1'700'000'000, 1'700'000'001, 1'699'996'401}));
}

TEST_F(ServerTimeManagerTest, SecondsLeftAreNeverNegative) {
    clock->Init();
    EXPECT_EQ(clock->GetSecondsLeft(deviceSeconds), 0);
    EXPECT_EQ(clock->GetSecondsLeft(deviceSeconds + 1), 1);
    EXPECT_EQ(clock->GetSecondsLeft(deviceSeconds - 100), 0);
    deviceSeconds += 10;
    EXPECT_EQ(clock->GetSecondsLeft(deviceSeconds + 5), 5);  // brought up to date first
}

TEST_F(ServerTimeManagerTest, UnixNowResolvesAtOnce) {
    std::int64_t answered = 0;
    clock->GetUnixNow()->Done([&](const std::int64_t& v) { answered = v; });
    EXPECT_EQ(answered, deviceSeconds);
    clock->SetClock({});
    const std::int64_t device = ServerTimeManager::DeviceUnixSeconds();
    clock->GetUnixNow()->Done([&](const std::int64_t& v) { answered = v; });
    EXPECT_GE(answered, device);
    EXPECT_LE(answered, device + 5);
}

}  // namespace
}  // namespace Brevanto::ServerTime
