#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/reflect/Instantiate.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"
#include "tests/support/FrameDriver.h"

namespace Engine::Render {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // A one-second burst of `count` particles living `lifetime` seconds, not looping.
    ParticleSystem* MakeBurst(int count, float lifetime, bool playOnAwake = true) {
        GameObject* o = GameObject::Create("Effect");
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        auto& main = ps->Main();
        main.duration = 1.0f;
        main.loop = false;
        main.startLifetime = lifetime;
        main.startSpeed = 2.0f;
        main.playOnAwake = playOnAwake;
        ps->Emission().rateOverTime = 0.0f;
        ps->Emission().bursts = {{0.0f, count}};
        o->SetActive(true);
        return ps;
    }

    ::Test::FrameDriver driver{0.1};
};

TEST_F(ParticleSystemTest, BurstEmitsOnTheFirstStepAndParticlesDieAfterTheirLifetime) {
    ParticleSystem* ps = MakeBurst(12, 0.35f);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);  // emission happens in the step
    driver.Step();
    EXPECT_EQ(ps->ParticleCount(), 12);
    driver.Step(3);  // 0.3 s old
    EXPECT_EQ(ps->ParticleCount(), 12);
    driver.Step();  // 0.4 s old
    EXPECT_EQ(ps->ParticleCount(), 0);
    // Not looping and one second long: playing until the cycle is over, then stopped.
    EXPECT_TRUE(ps->IsPlaying());
    driver.Step(7);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

struct TimeScaleCase {
    float timeScale;
    bool unscaled;
    int framesAlive;  // frames of 0.1 s after the first one that the particles survive
};

class ParticleTimeScaleTest : public ParticleSystemTest,
                              public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(ParticleTimeScaleTest, LifetimeCountsGameTimeUnlessUnscaled) {
    const TimeScaleCase c = GetParam();
    ParticleSystem* ps = MakeBurst(5, 0.52f);
    ps->Main().useUnscaledTime = c.unscaled;
    Time::SetTimeScale(c.timeScale);
    driver.Step();
    ASSERT_EQ(ps->ParticleCount(), c.timeScale == 0.0f && !c.unscaled ? 0 : 5);
    if (c.timeScale == 0.0f && !c.unscaled) {
        // A stopped clock neither emits nor ages.
        driver.Step(50);
        EXPECT_EQ(ps->ParticleCount(), 0);
        Time::SetTimeScale(1.0f);
        driver.Step();
        EXPECT_EQ(ps->ParticleCount(), 5);
        return;
    }
    driver.Step(c.framesAlive);
    EXPECT_EQ(ps->ParticleCount(), 5);
    driver.Step();
    EXPECT_EQ(ps->ParticleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ParticleTimeScaleTest,
                         ::testing::Values(TimeScaleCase{1.0f, false, 5},   // dies at 0.6 s
                                           TimeScaleCase{0.5f, false, 10},  // 0.05 s per frame
                                           TimeScaleCase{2.0f, false, 2}, TimeScaleCase{0.5f, true, 5},
                                           TimeScaleCase{0.0f, false, 0}));

TEST_F(ParticleSystemTest, StartColourSetAfterPlayReachesTheParticles) {
    ParticleSystem* ps = MakeBurst(3, 1.0f);
    ps->Main().startColor = Color(1.0f, 0.0f, 0.0f, 2.0f);
    driver.Step();
    ASSERT_EQ(ps->ParticleCount(), 3);
    for (const Particle& p : ps->Particles()) EXPECT_EQ(ps->ParticleColor(p), Color(1.0f, 0.0f, 0.0f, 2.0f));
    ps->ColorOverLifetime().enabled = true;
    driver.Step();
    EXPECT_NEAR(ps->ParticleColor(ps->Particles()[0]).a, 2.0f * 0.9f, 1e-4f);  // a tenth of its life gone
}

TEST_F(ParticleSystemTest, GravityPullsDownInTheWorldAndRateEmitsOverTime) {
    ParticleSystem* ps = MakeBurst(1, 5.0f);
    ps->Main().gravityModifier = 2.0f;
    ps->Main().startSpeed = 0.0f;
    ps->Transform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});  // emitting upward, gravity still down
    driver.Step();
    const Vector3 v0 = ps->Particles()[0].velocity;
    driver.Step(3);
    const Vector3 v1 = ps->Particles()[0].velocity;
    const Vector3 worldChange = ps->Transform()->TransformDirection(v1 - v0);
    EXPECT_NEAR(worldChange.y, ParticleSystem::GRAVITY * 2.0f * 0.3f, 1e-3f);
    EXPECT_NEAR(worldChange.x, 0.0f, 1e-4f);
    EXPECT_NEAR(worldChange.z, 0.0f, 1e-4f);

    ParticleSystem* rate = MakeBurst(0, 10.0f);
    rate->Emission().rateOverTime = 25.0f;
    driver.Step(4);  // 0.4 s of a 1 s cycle
    EXPECT_EQ(rate->ParticleCount(), 10);
    rate->Main().maxParticles = 12;
    driver.Step(4);
    EXPECT_EQ(rate->ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, StopKeepsTheLivingParticlesAndPlayStartsAgain) {
    ParticleSystem* ps = MakeBurst(4, 10.0f, false);
    driver.Step();
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Play();
    driver.Step();
    EXPECT_EQ(ps->ParticleCount(), 4);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    driver.Step();
    EXPECT_EQ(ps->ParticleCount(), 4);
    ps->Play();
    driver.Step();
    EXPECT_EQ(ps->ParticleCount(), 8);  // a new cycle, a new burst
    ps->Stop(true, true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingSystemRepeatsItsBurstEachCycle) {
    ParticleSystem* ps = MakeBurst(2, 100.0f);
    ps->Main().loop = true;
    ps->Main().duration = 0.25f;
    driver.Step(9);  // 0.9 s: cycles started at 0, 0.25, 0.5 and 0.75
    EXPECT_EQ(ps->ParticleCount(), 8);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, ClonePlaysOnAwakeWithTheTemplatesSettings) {
    RegisterRenderTypes();
    ParticleSystem* original = MakeBurst(7, 1.0f, false);
    original->Main().startColor = Color::Green();
    original->Main().playOnAwake = true;
    ParticleSystem* clone = Instantiate(original);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsPlaying());
    EXPECT_FALSE(original->IsPlaying());
    driver.Step();
    EXPECT_EQ(clone->ParticleCount(), 7);
    EXPECT_EQ(clone->Particles()[0].startColor, Color::Green());
    EXPECT_EQ(original->ParticleCount(), 0);
}

}  // namespace
}  // namespace Engine::Render
