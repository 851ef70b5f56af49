#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/render/Camera.h"
#include "tests/support/FrameDriver.h"

namespace Engine::Render {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::Screen::SetSize(540, 1110);
        object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<Camera>();
    }
    void TearDown() override { Device::Screen::Reset(); }

    ::Test::FrameDriver driver;
    GameObject* object = nullptr;
    Camera* camera = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessFixed) {
    EXPECT_NEAR(camera->Aspect(), 540.0f / 1110.0f, 1e-6f);
    EXPECT_EQ(camera->PixelWidth(), 540);
    Device::Screen::SetSize(1080, 1920);
    EXPECT_NEAR(camera->Aspect(), 0.5625f, 1e-6f);
    camera->SetAspect(2.0f);
    EXPECT_EQ(camera->Aspect(), 2.0f);
    camera->SetAspect(-1.0f);  // refused
    EXPECT_EQ(camera->Aspect(), 2.0f);
    camera->ResetAspect();
    camera->SetRect({0.0f, 0.0f, 0.5f, 1.0f});
    EXPECT_NEAR(camera->Aspect(), 540.0f / 1920.0f, 1e-6f);
}

TEST_F(CameraTest, ProjectionIsTheVerticalFieldOfViewOfThePerspective) {
    camera->SetFieldOfView(47.0f);
    const float aspect = camera->Aspect();
    const Matrix4x4 expected = glm::perspective(47.0f * Mathf::Deg2Rad, aspect, 0.3f, 1000.0f);
    const Matrix4x4 got = camera->ProjectionMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], expected[c][r], 1e-6f);
    camera->SetFieldOfView(500.0f);
    EXPECT_EQ(camera->FieldOfView(), 179.0f);
}

TEST_F(CameraTest, PointsOnTheFrustumEdgesLandOnTheViewportEdges) {
    object->Transform()->SetPosition({1.0f, 2.0f, -10.0f});
    camera->SetFieldOfView(60.0f);
    const float d = 10.0f;
    const float halfHeight = d * std::tan(30.0f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * camera->Aspect();
    struct Case {
        Vector3 world;
        Vector3 viewport;
    };
    const Case cases[] = {
        {{1.0f, 2.0f, 0.0f}, {0.5f, 0.5f, d}},
        {{1.0f, 2.0f + halfHeight, 0.0f}, {0.5f, 1.0f, d}},
        {{1.0f, 2.0f - halfHeight, 0.0f}, {0.5f, 0.0f, d}},
        {{1.0f + halfWidth, 2.0f, 0.0f}, {1.0f, 0.5f, d}},  // +X is screen right
        {{1.0f - halfWidth, 2.0f, 0.0f}, {0.0f, 0.5f, d}},
        {{1.0f, 2.0f, 10.0f}, {0.5f, 0.5f, 2.0f * d}},
    };
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
    }
    ExpectNear(camera->WorldToScreenPoint({1.0f, 2.0f + halfHeight, 0.0f}), {270.0f, 1110.0f, d}, 1e-2f);
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughATurnedCamera) {
    object->Transform()->SetPosition({3.0f, 4.0f, -6.0f});
    object->Transform()->LookAt(Vector3(0.0f, 0.0f, 5.0f));
    const Vector3 points[] = {{0, 0, 5}, {1, -2, 7}, {-3, 1, 2}, {2, 2, 12}};
    for (const Vector3& p : points) {
        const Vector3 screen = camera->WorldToScreenPoint(p);
        ExpectNear(camera->ScreenToWorldPoint(screen), p);
    }
    // The look-at target is in the middle; a ray through the middle heads at it.
    ExpectNear(camera->WorldToViewportPoint({0, 0, 5}),
               {0.5f, 0.5f, camera->WorldToViewportPoint({0, 0, 5}).z});
    const Ray ray = camera->ScreenPointToRay({270.0f, 555.0f, 0.0f});
    ExpectNear(ray.direction, glm::normalize(Vector3(0, 0, 5) - Vector3(3, 4, -6)));
    // Points behind the camera have a negative depth.
    EXPECT_LT(camera->WorldToViewportPoint({6.0f, 8.0f, -17.0f}).z, 0.0f);
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCamera) {
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<Camera>();
    second->SetDepth(-1.0f);
    EXPECT_EQ(Camera::Main(), camera);
    ASSERT_EQ(Camera::AllCameras().size(), 2u);
    EXPECT_EQ(Camera::AllCameras().front(), second);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    camera->SetEnabled(true);
    object->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace Engine::Render
