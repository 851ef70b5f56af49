#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderTypes.h"
#include "tests/support/FrameDriver.h"

namespace Engine::Render {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        RegisterRenderTypes();
        animator = GameObject::Create("Door")->AddComponent<Animator>();
        animator->AddState("Open", 2.0f);
        animator->AddState("Close", 0.5f);
    }
    ~AnimatorTest() override { Time::SetTimeScale(1.0f); }

    ::Test::FrameDriver driver{0.1};
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlayByNameOrHashJumpsAndEnabledStatesAdvanceAndLoop) {
    EXPECT_EQ(animator->CurrentStateHash(), 0);
    ASSERT_TRUE(animator->Play("Open", 0, 0.25f));
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_EQ(animator->CurrentStateHash(), Animator::StringToHash("Open"));
    driver.Step(5);  // half a second of a two-second state
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);
    ASSERT_TRUE(animator->Play(Animator::StringToHash("Close"), 1, 0.9f));
    driver.Step(2);
    EXPECT_NEAR(animator->NormalizedTime(1), 0.3f, 1e-4f);  // looped past its end
    EXPECT_EQ(animator->CurrentStateName(0), "Open");
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsStatesAndUnknownStatesChangeNothing) {
    animator->Play("Open", 0, 0.4f);
    animator->SetEnabled(false);
    driver.Step(10);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.4f);
    EXPECT_FALSE(animator->Play("Missing"));
    EXPECT_FALSE(animator->Play(12345));
    EXPECT_FALSE(animator->Play("Open", -1));
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_EQ(animator->CurrentStateName(7), "");
    EXPECT_NE(Animator::StringToHash("Open"), Animator::StringToHash("Close"));
}

}  // namespace
}  // namespace Engine::Render
