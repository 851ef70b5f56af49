/*
 * Runs the 3D physics world and the 2D body through whole engine steps of 0.02 s and checks what
 * objects meet, where they end up and how fast they move. The fixture builds balls and boxes and
 * switches 3D gravity off, so motion follows from the given velocities alone. Every ball carries a
 * listener that writes to one shared list, which makes the order and number of contacts checkable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/FrameDriver.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using namespace Engine::Physics;

// Writes what its object meets, as "hit <name>" and "enter <name>".
class Journal : public Engine::Behaviour, public IContactListener {
public:
    // Must be set before the first contact, as the handlers use it unchecked; Ball points it at
    // the fixture's list.
    std::vector<std::string>* lines = nullptr;
    void OnCollisionEnter(Collider* other) override { lines->push_back("hit " + other->Name()); }
    void OnTriggerEnter(Collider* other) override { lines->push_back("enter " + other->Name()); }
};

// Destroys its own object at its first contact.
class Killer : public Engine::Behaviour, public IContactListener {
public:
    // Runs while the world is still handing out this contact, so it exercises the world's fresh
    // look at both objects after every handler.
    void OnCollisionEnter(Collider*) override { Engine::DestroyImmediate(GameObject()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Gravity is a process-wide setting that outlives a test, so the destructor puts the default
    // back for the next one.
    PhysicsTest() { PhysicsWorld::SetGravity({0, 0, 0}); }
    ~PhysicsTest() override { PhysicsWorld::SetGravity({0, -9.81f, 0}); }

    // The Rigidbody may come after the collider: the world builds the shape only at its next step,
    // by which time every setting here is in place.
    GameObject* Ball(Vector3 at, Vector3 velocity, float radius = 0.25f) {
        GameObject* ball = GameObject::Create("Ball");
        ball->Transform()->SetPosition(at);
        ball->AddComponent<SphereCollider>()->SetRadius(radius);
        auto* body = ball->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity(velocity);
        ball->AddComponent<Journal>()->lines = &lines;
        return ball;
    }
    // Without a Rigidbody the box is kinematic: it stays where its transform is and can only be
    // met by a moving ball.
    GameObject* Box(const std::string& name, Vector3 at, Vector3 size, bool trigger = false) {
        GameObject* box = GameObject::Create(name);
        box->Transform()->SetPosition(at);
        auto* collider = box->AddComponent<BoxCollider>();
        collider->SetSize(size);
        collider->SetIsTrigger(trigger);
        return box;
    }

    ::Test::FrameDriver driver{1.0 / 50.0};
    std::vector<std::string> lines;
};

TEST_F(PhysicsTest, AFastBallHitsAThinPlankOnceAndPassesTriggersWithOneEnterEach) {
    Box("Zone", {0, 0, 3}, {2, 2, 1}, true);
    Box("Plank", {0, 0, 8}, {2, 2, 0.05f});
    // 60 m/s covers 1.2 m per step: without the sweep it would jump the 5 cm plank.
    GameObject* ball = Ball({0, 0, 0}, {0, 0, 60});
    // 30 steps are 0.6 s, or 36 m of free flight at this speed, far more than the way to the
    // plank.
    driver.Step(30);
    EXPECT_EQ(lines, (std::vector<std::string>{"enter Zone", "hit Plank"}));
    // Still in front of the plank, so the hit also stopped the ball and was not merely reported.
    EXPECT_LT(ball->Transform()->Position().z, 8.0f);
}

TEST_F(PhysicsTest, KinematicCollidersFollowTheirTransformsAndDisabledOnesAreNotThere) {
    GameObject* plank = Box("Plank", {0, 0, 5}, {2, 2, 0.5f});
    plank->Transform()->SetPosition({10, 0, 5});  // moved out of the way before the first step
    GameObject* wall = Box("Wall", {0, 0, 8}, {2, 2, 0.5f});
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    Box("Back", {0, 0, 12}, {2, 2, 0.5f});
    Ball({0, 0, 0}, {0, 0, 10});
    // 100 steps at 10 m/s are 20 m of free flight. The ball would meet the plank at 5 m or the
    // wall at 8 m first if either were still in its way, so a single hit on the box at 12 m proves
    // both cases.
    driver.Step(100);
    EXPECT_EQ(lines, (std::vector<std::string>{"hit Back"}));
}

TEST_F(PhysicsTest, ForcesActForOneStepAndExplosionsFadeWithDistance) {
    // The falloff is 1 - distance / radius: 0.9 at 1 m, 0.6 at 4 m, and no push at all at 20 m,
    // beyond the radius of 10.
    GameObject* near = Ball({1, 0, 0}, {0, 0, 0});
    GameObject* far = Ball({4, 0, 0}, {0, 0, 0});
    GameObject* outside = Ball({20, 0, 0}, {0, 0, 0});
    near->GetComponent<Rigidbody>()->SetMass(2.0f);
    near->GetComponent<Rigidbody>()->AddExplosionForce(200, {0, 0, 0}, 10);
    far->GetComponent<Rigidbody>()->AddExplosionForce(200, {0, 0, 0}, 10);
    outside->GetComponent<Rigidbody>()->AddExplosionForce(200, {0, 0, 0}, 10);
    driver.Step(1);
    // One step of 0.02 s: v = F x dt / m.
    EXPECT_NEAR(near->GetComponent<Rigidbody>()->Velocity().x, 200 * 0.9f * 0.02f / 2.0f, 1e-3f);
    // 200 x 0.6 = 120 of force for 0.02 s on a mass of 1 gives 2.4 m/s.
    EXPECT_NEAR(far->GetComponent<Rigidbody>()->Velocity().x, 200 * 0.6f * 0.02f, 1e-3f);
    EXPECT_EQ(outside->GetComponent<Rigidbody>()->Velocity(), Vector3(0.0f));
    // Five more steps without a new force: an unchanged speed shows that the world cleared the
    // pending force after using it once.
    driver.Step(5);
    EXPECT_NEAR(far->GetComponent<Rigidbody>()->Velocity().x, 200 * 0.6f * 0.02f, 1e-3f);
}

TEST_F(PhysicsTest, NothingMovesWhileTheTimeScaleIsZeroAndGravityPullsOnlyBodiesThatUseIt) {
    PhysicsWorld::SetGravity({0, -10, 0});
    GameObject* floating = Ball({0, 0, 0}, {0, 0, 5});
    GameObject* falling = Ball({5, 0, 0}, {0, 0, 0});
    falling->GetComponent<Rigidbody>()->SetUseGravity(true);
    Engine::Time::SetTimeScale(0.0f);
    driver.Step(10);
    EXPECT_EQ(floating->Transform()->Position(), Vector3(0, 0, 0));
    // The time scale is global too, so it must be back at 1 for the rest of this test and for
    // later ones.
    Engine::Time::SetTimeScale(1.0f);
    driver.Step(50);
    // 50 steps are 1 s, so 5 m at 5 m/s; the tolerance of 0.15 m is one and a half steps of
    // travel.
    EXPECT_NEAR(floating->Transform()->Position().z, 5.0f, 0.15f);
    EXPECT_NEAR(floating->Transform()->Position().y, 0.0f, 1e-4f);
    // A fall of 1 s at 10 m/s² covers about 5 m; the bound leaves room for the stepwise
    // integration.
    EXPECT_LT(falling->Transform()->Position().y, -4.0f);
}

TEST_F(PhysicsTest, HundredsOfBallsMeetingAWallAtOnceEachHitItOnceAndStopShortOfIt) {
    // More touching pairs than the world keeps ready-made contact records for: the rest are made
    // as needed and simulate the same.
    Box("Wall", {0, 0, 5}, {40, 40, 0.5f});
    std::vector<GameObject*> balls;
    // 600 balls on a 1 m grid. With a radius of 0.25 they do not touch each other, so every line
    // in the list must come from the wall.
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 30; ++column)
            balls.push_back(Ball({column - 15.0f, row - 10.0f, 0}, {0, 0, 10}));
    driver.Step(100);
    EXPECT_EQ(lines, std::vector<std::string>(balls.size(), "hit Wall"));
    // The wall's front face is at 5 - 0.25 = 4.75 and a resting ball's centre near 4.5, so 4.55
    // allows a slight overlap.
    for (GameObject* ball : balls) EXPECT_LT(ball->Transform()->Position().z, 4.75f - 0.2f);
}

TEST_F(PhysicsTest, ADestroyedBodyLeavesTheWorldAndAHandlerMayDestroyWhatItHit) {
    GameObject* ball = Ball({0, 0, 0}, {0, 0, 20});
    Box("Plank", {0, 0, 3}, {2, 2, 0.2f});
    ball->AddComponent<Killer>();
    // Comparing with a count taken here keeps the check independent of any colliders already in
    // the world.
    const int before = PhysicsWorld::ColliderCount();
    driver.Step(20);
    EXPECT_EQ(PhysicsWorld::ColliderCount(), before - 1);
}

TEST_F(PhysicsTest, APlaneBodyTakesItsPushForOneFixedStepFallsAndTurnsAndStandsStillAtTimeScaleZero) {
    GameObject* piece = GameObject::Create("Piece");
    auto* body = piece->AddComponent<Rigidbody2D>();
    body->SetMass(0.5f);
    body->SetInertia(2.0f);
    body->GravityScale = 0.0f;
    body->AngularDrag = 0.0f;
    body->AddForce({100.0f, 50.0f});
    body->AddTorque(4.0f);
    driver.Step(1);  // one fixed step of 0.02 s
    // 100 / 0.5 x 0.02 = 4 m/s along x and, below, 2 m/s along y.
    EXPECT_NEAR(body->Velocity.x, 100.0f / 0.5f * 0.02f, 1e-4f);
    EXPECT_NEAR(body->Velocity.y, 50.0f / 0.5f * 0.02f, 1e-4f);
    // Torque over inertia gives 0.04 rad/s; the body keeps its turning speed in degrees, hence
    // about 2.29.
    EXPECT_NEAR(body->AngularVelocity, 4.0f / 2.0f * 0.02f * 57.29578f, 1e-3f);
    EXPECT_EQ(body->PendingForce(), Engine::Vector2(0.0f));
    const Vector3 after = piece->Transform()->LocalPosition();
    driver.Step(1);  // the push is spent: the velocity stays
    EXPECT_NEAR(piece->Transform()->LocalPosition().x - after.x, 4.0f * 0.02f, 1e-4f);
    // Two steps of turning, not one: the first step already moved the body with the velocity it
    // had just gained.
    EXPECT_NEAR(piece->Transform()->LocalEulerAngles().z, 2.0f * 2.2918f * 0.02f, 1e-3f);

    body->GravityScale = 2.0f;
    const float vy = body->Velocity.y;
    driver.Step(1);
    // The fixture's zero gravity does not reach the 2D body, which still falls at 9.81 times its
    // own scale: 0.3924 m/s per step.
    EXPECT_NEAR(body->Velocity.y - vy, -9.81f * 2.0f * 0.02f, 1e-3f);

    Engine::Time::SetTimeScale(0.0f);
    const Vector3 frozen = piece->Transform()->LocalPosition();
    driver.Step(10);
    EXPECT_EQ(piece->Transform()->LocalPosition(), frozen);
    Engine::Time::SetTimeScale(1.0f);

    body->SetMass(0.0f);  // kept above zero: a push cannot divide by nothing
    body->AddForce({1.0f, 0.0f});
    driver.Step(1);
    EXPECT_TRUE(std::isfinite(body->Velocity.x));
}

}  // namespace
