/*
 * Runs the effects at a fixed 0.02 s frame and compares positions, scales, velocities and particle
 * counts with values worked out from their formulas. The random source is seeded for each test, so
 * the draws repeat from run to run. Effects that end by themselves are looked up by name or
 * counted as children, before and after their time is up. The particle effects are tested here
 * too, as they need the same driver.
 */
#include "game/GameEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/GameParticles.h"
#include "platform/device/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/FrameDriver.h"

namespace {

using Engine::GameObject;
namespace UI = Engine::UI;

class GameEffectsTest : public ::testing::Test {
protected:
    GameEffectsTest() { Engine::Device::Random::Default().Seed(11); }

    UI::RectTransform* Rect(const char* name, Engine::Vector2 at) {
        // All rects share the same centred anchors and pivot and have no parent, so their anchored
        // positions can be compared directly.
        auto* rect = GameObject::Create(name)->AddComponent<UI::RectTransform>();
        rect->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {40, 40});
        return rect;
    }

    ::Test::FrameDriver driver{1.0 / 50.0};
};

TEST_F(GameEffectsTest, ANearMissPopupGlidesToTheMeterWaitsThereAndGoes) {
    UI::RectTransform* meter = Rect("Meter", {0, 300});
    UI::RectTransform* far = Rect("Far", {0, 0});
    far->GameObject()->AddComponent<NearMiss>()->MovingTarget = meter;
    // Half a unit away, so this popup skips the glide and its 0.7 s countdown starts at once.
    UI::RectTransform* near = Rect("Near", {0, 299.5f});  // within 1 already
    near->GameObject()->AddComponent<NearMiss>()->MovingTarget = meter;

    driver.Step(1);
    driver.AdvanceGame(0.6);
    EXPECT_NE(GameObject::FindByName("Near"), nullptr);
    // A 0.02 s frame leaves nine tenths of the distance: after 30 frames about 13 of the 300
    // remain, so the popup is near 287.
    EXPECT_GT(far->AnchoredPosition().y, 200.0f);  // a fifth of the way each frame tenth
    EXPECT_LT(far->AnchoredPosition().y, 300.0f);
    driver.AdvanceGame(0.2);
    EXPECT_EQ(GameObject::FindByName("Near"), nullptr);  // 0.7 s in place, then gone
    // The far popup needs about 55 frames, or 1.1 s, to come within 1 and then waits 0.7 s, so it
    // is gone well before 2.8 s.
    driver.AdvanceGame(2.0);
    EXPECT_EQ(GameObject::FindByName("Far"), nullptr);
}

TEST_F(GameEffectsTest, TheFullMeterPulsesBetweenTheTurningPointsAndFreezesWhenStopped) {
    GameObject* object = GameObject::Create("Meter");
    auto* pulse = object->AddComponent<ScalePulsatorAnimation>();
    pulse->Animated = true;
    // At this speed each frame closes 8 percent of the gap, so 600 frames hold many full pulses.
    pulse->Speed = 4.0f;
    driver.Step(1);
    float low = 10.0f, high = 0.0f;
    for (int i = 0; i < 600; ++i) {
        driver.Step(1);
        low = std::min(low, object->Transform()->LocalScale().x);
        high = std::max(high, object->Transform()->LocalScale().x);
    }
    // It turns once within 0.3 (as a vector) of 1.2 or 0.8 on every axis.
    EXPECT_NEAR(high, 1.0268f, 0.01f);
    // 0.3 over the square root of 3 is about 0.1732 on each axis: 1.2 less that is 1.0268, and 0.8
    // plus that is 0.9732. The tolerance covers the part of a step by which the scale passes the
    // turning point.
    EXPECT_NEAR(low, 0.9732f, 0.01f);
    pulse->Animated = false;
    // Read after the stop, so the size may be anywhere in the pulse; only its staying there
    // matters.
    const Engine::Vector3 frozen = object->Transform()->LocalScale();
    driver.Step(20);
    EXPECT_EQ(object->Transform()->LocalScale(), frozen);
}

TEST_F(GameEffectsTest, APushedBodyGetsItsRandomPushAndSpinWithinTheirRangesOnce) {
    std::set<float> ups;
    std::vector<Engine::Physics::Rigidbody2D*> bodies;
    for (int i = 0; i < 40; ++i) {
        GameObject* object = GameObject::Create("Piece");
        auto* body = object->AddComponent<Engine::Physics::Rigidbody2D>();
        // With no gravity and no angular drag, the speeds read below come from the push and the
        // torque alone.
        body->GravityScale = 0.0f;
        body->AngularDrag = 0.0f;
        object->AddComponent<RigidbodyForce>();
        bodies.push_back(body);
    }
    driver.Step(3);
    for (Engine::Physics::Rigidbody2D* body : bodies) {
        // Mass 1 over one step of 0.02 s.
        const float up = body->Velocity.y / 0.02f;
        const float side = body->Velocity.x / 0.02f;
        // The body turns in degrees per second; dividing by 57.29578, which is 180 over pi, gives
        // radians, and dividing by the step gives the torque.
        const float torque = body->AngularVelocity / 57.29578f / 0.02f;
        EXPECT_GE(up, 7500.0f - 0.5f);
        EXPECT_LT(up, 12500.0f);
        // The largest sideways push is half of 2000.
        EXPECT_LE(std::abs(side), 1000.0f);
        EXPECT_LE(std::abs(torque), 150.0f + 0.01f);
        ups.insert(up);
    }
    // Leaves room for a few equal draws among the 40 bodies while still failing if they shared
    // one.
    EXPECT_GT(ups.size(), 30u);  // drawn for each body
    const float before = bodies[0]->Velocity.y;
    driver.Step(5);
    EXPECT_FLOAT_EQ(bodies[0]->Velocity.y, before);  // one push, at start only
}

TEST_F(GameEffectsTest, ConfettiBurstsUpEachTimeItsObjectShowsAndIsGoneAfterItsLifetime) {
    GameObject* screen = GameObject::Create("Win");
    screen->AddComponent<UI::RectTransform>();
    // Hidden until the colours are set, since a burst enabled without colours makes no pieces.
    screen->SetActive(false);
    auto* burst = screen->AddComponent<ConfettiBurst>();
    burst->Colors = {Engine::Color::White()};
    screen->SetActive(true);
    EXPECT_EQ(screen->ChildCount(), burst->Count);
    driver.AdvanceGame(0.3);
    float rise = 0.0f;
    for (int i = 0; i < screen->ChildCount(); ++i) rise += screen->Child(i)->Transform()->LocalPosition().y;
    // An average, because single pieces start with different pushes.
    EXPECT_GT(rise / static_cast<float>(screen->ChildCount()), 50.0f);
    // Comes on top of the 0.3 s already run, so every piece is past its lifetime.
    driver.AdvanceGame(burst->Lifetime);
    EXPECT_EQ(screen->ChildCount(), 0);
    screen->SetActive(false);
    screen->SetActive(true);
    // Exactly one burst again: the second showing adds its own pieces and finds none left over.
    EXPECT_EQ(screen->ChildCount(), burst->Count);
}

TEST_F(GameEffectsTest, SplashBoomAndWinConfettiEmitTheirParticlesAndTheHitEffectsRemoveThemselves) {
    GameParticles::Splash({1, 2, 3}, {1, 0, 0, 2}, nullptr);  // a ball's colour may come over-bright
    GameParticles::Boom({0, 1, 10}, {0, 1, 0, 1}, nullptr);
    GameObject* confetti = GameParticles::WinConfetti(nullptr);
    // The bursts go off at time zero, and two frames are far less than the shortest lifetime of
    // 0.45 s, so all particles are alive to be counted.
    driver.Step(2);
    GameObject* splash = GameObject::FindByName("Splash");
    ASSERT_NE(splash, nullptr);
    auto* spray = splash->GetComponent<Engine::Render::ParticleSystem>();
    EXPECT_EQ(spray->ParticleCount(), 16);
    // The alpha of 2 passed in above is limited to 1.
    EXPECT_FLOAT_EQ(spray->Main().startColor.a, 1.0f);
    int boom = 0;
    for (auto* system :
         GameObject::FindByName("Boom")->GetComponentsInChildren<Engine::Render::ParticleSystem>())
        boom += system->ParticleCount();
    // 60 pieces of paint from the object itself and 30 sparks from its child.
    EXPECT_EQ(boom, 90);
    int paper = 0;
    for (auto* system : confetti->GetComponentsInChildren<Engine::Render::ParticleSystem>())
        paper += system->ParticleCount();
    // Four colours with 30 pieces each.
    EXPECT_EQ(paper, 120);
    // Past both removal times, 1 s for the splash and 2 s for the boom.
    driver.AdvanceGame(2.1);
    EXPECT_EQ(GameObject::FindByName("Splash"), nullptr);
    EXPECT_EQ(GameObject::FindByName("Boom"), nullptr);
}

}  // namespace
