#include <gtest/gtest.h>

#include "game/CameraFollow.h"
#include "platform/device/Random.h"
#include "platform/engine/GameObject.h"
#include "tests/support/FrameDriver.h"

namespace {

TEST(CameraFollowFov, NarrowsTheViewForScreensWiderThanTheReference) {
    const struct {
        float aspect, scale, fov;
    } rows[] = {
        {0.486f, 10.0f, 47.0f}, {0.486f, -3.0f, 47.0f}, {0.5625f, 10.0f, 46.235f}, {0.4f, 10.0f, 47.86f}};
    for (const auto& row : rows)
        EXPECT_NEAR(CameraFollow::FieldOfViewFor(row.aspect, row.scale), row.fov, 1e-4f) << row.aspect;
}

class CameraFollowTest : public ::testing::Test {
protected:
    CameraFollowTest() {
        Engine::Device::Random::Default().Seed(3);
        target = Engine::GameObject::Create("Target");
        Engine::GameObject* eye = Engine::GameObject::Create("Camera");
        eye->Transform()->SetPosition({0, 5, -8});
        follow = eye->AddComponent<CameraFollow>();
        follow->FollowTarget = target->Transform();
        follow->Distance = 8;
        driver.Step(1);
    }
    ::Test::FrameDriver driver{1.0 / 60.0};
    Engine::GameObject* target = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, FollowsAlongZOnlyAndCatchesUpFasterFromFarther) {
    target->Transform()->SetPosition({3, 2, 20});
    driver.Step(1);
    const Engine::Vector3 after = follow->Transform()->Position();
    EXPECT_FLOAT_EQ(after.x, 0.0f);
    EXPECT_FLOAT_EQ(after.y, 5.0f);
    // 20 behind its rest (12): k = 10, so the step is dt x 10 x 5 of the way.
    EXPECT_NEAR(after.z, -8.0f + 20.0f * (10.0f * 5.0f / 60.0f), 1e-3f);
    driver.Step(120);
    EXPECT_NEAR(follow->Transform()->Position().z, 12.0f, 1e-3f);
}

TEST_F(CameraFollowTest, AShakeLastsFiftySixJittersWithoutFollowingAndEveryShakeIsWhole) {
    for (int shake = 0; shake < 2; ++shake) {
        const float rest = follow->Transform()->Position().z;
        follow->ShakeScreen();
        target->Transform()->SetPosition({0, 0, 100.0f * static_cast<float>(shake + 1)});
        // At 60 frames a second a jitter comes every second frame.
        driver.Step(111);
        EXPECT_TRUE(follow->shakeEffect);
        EXPECT_EQ(follow->shakeCounts, 55);
        EXPECT_NEAR(follow->Transform()->Position().z, rest, 0.1f);
        driver.Step(1);
        EXPECT_FALSE(follow->shakeEffect);
        driver.Step(1);
        EXPECT_GT(follow->Transform()->Position().z, rest + 10.0f);  // following again
        driver.Step(200);
    }
}

}  // namespace
