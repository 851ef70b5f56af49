#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "tests/support/FrameDriver.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;
namespace Quaternions = Engine::Quaternions;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q are the same rotation).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_LT(Quaternions::Angle(a, b), 0.01f);
}

struct EulerCase {
    const char* name;
    Vector3 in;
    Vector3 readBack;
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, RoundTrip) {
    const EulerCase& c = GetParam();
    Quaternion q = Quaternions::Euler(c.in);
    Vector3 back = Quaternions::EulerAngles(q);
    ExpectNear(back, c.readBack);
    ExpectSameRotation(Quaternions::Euler(back), q);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerTest,
                         ::testing::Values(EulerCase{"zero", {0, 0, 0}, {0, 0, 0}},
                                           EulerCase{"all_three", {30, 45, 60}, {30, 45, 60}},
                                           EulerCase{"negative_wraps", {-30, -45, -60}, {330, 315, 300}},
                                           EulerCase{"over_a_turn", {370, 725, 360}, {10, 5, 0}},
                                           EulerCase{"x_past_ninety_flips", {100, 0, 0}, {80, 180, 180}},
                                           EulerCase{"straight_down", {90, 30, 0}, {90, 30, 0}},
                                           EulerCase{"straight_up", {270, 0, 0}, {270, 0, 0}},
                                           EulerCase{"yaw_only", {0, 270, 0}, {0, 270, 0}},
                                           EulerCase{"roll_only", {0, 0, 179}, {0, 0, 179}}),
                         [](const ::testing::TestParamInfo<EulerCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(RotationConventions, EulerAppliesZThenXThenY) {
    // X tips forward down; Y, applied after, leaves that direction as it is.
    Quaternion q = Quaternions::Euler(90, 90, 0);
    ExpectNear(q * Vector3(0, 0, 1), {0, -1, 0});
    // Z rolls right up first; Y then has nothing to turn.
    Quaternion zThenY = Quaternions::Euler(0, 90, 90);
    ExpectNear(zThenY * Vector3(1, 0, 0), Vector3(0, 1, 0));
    ExpectNear(Quaternions::AngleAxis(90, {0, 1, 0}) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(Quaternions::LookRotation({1, 0, 0}) * Vector3(0, 0, 1), {1, 0, 0});
}

class TransformTest : public ::testing::Test {
protected:
    ::Test::FrameDriver driver;
};

TEST_F(TransformTest, WorldPoseFollowsTheParentChain) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    Engine::Transform* p = parent->Transform();
    Engine::Transform* c = child->Transform();
    p->SetPosition({10, 0, 0});
    p->SetEulerAngles({0, 90, 0});
    p->SetLocalScale({2, 2, 2});
    c->SetLocalPosition({0, 0, 1});

    ExpectNear(c->Position(), {12, 0, 0});
    ExpectNear(c->Forward(), {1, 0, 0});
    ExpectNear(c->LossyScale(), {2, 2, 2});
    ExpectNear(p->InverseTransformPoint(c->Position()), {0, 0, 1});

    c->SetPosition({10, 4, 0});
    ExpectNear(c->LocalPosition(), {0, 2, 0});
    c->SetRotation(Quaternions::Identity());
    ExpectNear(c->LocalEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
    GameObject* parent = GameObject::Create("parent");
    parent->Transform()->SetPosition({5, 0, 0});
    parent->Transform()->SetEulerAngles({0, 0, 90});
    parent->Transform()->SetLocalScale({2, 1, 1});

    GameObject* stays = GameObject::Create("stays");
    stays->Transform()->SetPosition({1, 2, 3});
    stays->Transform()->SetEulerAngles({10, 20, 30});
    Quaternion before = stays->Transform()->Rotation();
    stays->SetParent(parent, true);
    ExpectNear(stays->Transform()->Position(), {1, 2, 3});
    ExpectSameRotation(stays->Transform()->Rotation(), before);

    GameObject* local = GameObject::Create("local");
    local->Transform()->SetPosition({1, 0, 0});
    local->Transform()->SetParent(parent->Transform(), false);
    ExpectNear(local->Transform()->LocalPosition(), {1, 0, 0});
    ExpectNear(local->Transform()->Position(), {5, 2, 0});

    stays->Transform()->SetParent(nullptr);
    ExpectNear(stays->Transform()->Position(), {1, 2, 3});
    ExpectNear(stays->Transform()->LocalScale(), {1, 1, 1});
}

TEST_F(TransformTest, RotateAndTranslateInSelfAndWorldSpace) {
    Engine::Transform* t = GameObject::Create("t")->Transform();
    t->Rotate({0, 90, 0});
    t->Translate({0, 0, 1});  // along its own forward, now +X
    ExpectNear(t->Position(), {1, 0, 0});
    t->Translate({0, 0, 1}, Engine::Space::World);
    ExpectNear(t->Position(), {1, 0, 1});
    t->Rotate({1, 0, 0}, 90, Engine::Space::World);
    ExpectNear(t->Forward(), {1, 0, 0});
    ExpectNear(t->Up(), {0, 0, 1});
    t->SetPosition({0, 0, 0});
    t->LookAt(Vector3(0, 0, -5));
    ExpectNear(t->Forward(), {0, 0, -1});
}

TEST(MathfTest, LerpClampsAndHelpers) {
    EXPECT_FLOAT_EQ(Engine::Mathf::Lerp(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(Engine::Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Engine::Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Engine::Mathf::LerpUnclamped(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(Engine::Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(Engine::Mathf::Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Engine::Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Engine::Mathf::MoveTowards(0, 1, 0.25f), 0.25f);
    EXPECT_TRUE(Engine::Mathf::Approximately(0.1f + 0.2f, 0.3f));
}

}  // namespace
