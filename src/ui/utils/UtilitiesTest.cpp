// The small utilities: pop text curves, the effect pool, value maps, the manual animator, the
// rotator and vibration, on the manual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/BehaviourPool.h"
#include "platform/device/Application.h"
#include "platform/device/Vibration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/reflect/Instantiate.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"
#include "ui/utils/Effect.h"
#include "ui/utils/FloatMap.h"
#include "ui/utils/ManualAnimator.h"
#include "ui/utils/PopText.h"
#include "ui/utils/Rotator.h"
#include "ui/utils/UtilsTypes.h"
#include "ui/utils/Vibration.h"

namespace Brevanto::Utils {
namespace {

using Engine::Color;
using Engine::Vector3;
using Engine::UI::AnimationCurve;

// Common ground for the tests that need engine objects. It registers the utility types, builds pop
// texts with known curves and captures the log.
class UtilitiesTest : public Engine::UI::Testing::UiTest {
protected:
    UtilitiesTest() { RegisterUtilsTypes(); }
    // Time scale, platform and vibration records are static and outlive the fixture. Without this
    // reset, a test that pauses time or switches to Android would change the tests after it.
    ~UtilitiesTest() override {
        Engine::Time::SetTimeScale(1.0f);
        Engine::Device::Application::SetPlatform(Engine::Device::RuntimePlatform::Linux);
        Engine::Device::Vibration::Reset();
    }

    // A pop text rising up to 2 units: the rise curve passes 1 after t = 1, the scale curve grows
    // from 1 to 3 over t in [0, 2], the colour goes from black to white over t in [0, 1].
    PopText* MakePopText(float duration) {
        // Each call makes a new object and points `label` at its text, so `label` belongs to the
        // latest pop text only.
        Engine::GameObject* object = MakeRect("Pop", MakeCanvas());
        label = object->AddComponent<Engine::UI::Text>();
        PopText* pop = object->AddComponent<PopText>();
        Engine::UI::Gradient gradient;
        gradient.SetKeys({{Color::Black(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
        // The rise curve runs on to 2 at t = 2 on purpose: a height that stops at 1 then comes
        // from the pop text's own limit, not from the end of the curve.
        pop->SetLook(label, gradient, AnimationCurve::Linear(0, 0, 2, 2), AnimationCurve::Linear(0, 1, 2, 3),
                     duration, 2.0f);
        return pop;
    }
    float Y(PopText* pop) { return pop->Transform()->Position().y; }
    float Scale(PopText* pop) { return pop->Transform()->LocalScale().x; }

    Engine::UI::Text* label = nullptr;
    ::Test::LogCapture log;
};

TEST_F(UtilitiesTest, APopTextRunsItsCurvesForItsDurationAndKeepsItsRiseWithinSpeed) {
    PopText* pop = MakePopText(1.0f);
    pop->Show("+5", {3.0f, 10.0f, 1.0f}, Engine::Quaternion{});
    EXPECT_EQ(label->GetText(), "+5");
    EXPECT_TRUE(pop->Active());
    EXPECT_FLOAT_EQ(Scale(pop), 1.0f);
    EXPECT_EQ(label->Color(), Color::Black());
    // Steps of 0.3: t = 0.3, 0.6, 0.9, 1.2, then nothing more.
    const float rises[] = {0.3f, 0.6f, 0.9f, 1.0f};
    // At t = 1.2 the rise curve gives 1.2 but counts as 1, so the height stops at 10 + 2 * 1 = 12,
    // while the scale follows its curve to 1 + 1.2 = 2.2.
    const float scales[] = {1.3f, 1.6f, 1.9f, 2.2f};
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        pop->Process(0.3f);
        EXPECT_NEAR(Y(pop), 10.0f + 2.0f * rises[step], 1e-4f);
        EXPECT_NEAR(Scale(pop), scales[step], 1e-4f);  // the scale curve is read past 1 on the last step
        EXPECT_NEAR(pop->Transform()->Position().x, 3.0f, 1e-5f);
    }
    EXPECT_TRUE(pop->Finished());
    EXPECT_EQ(label->Color(), Color::White());
    // A finished pop text ignores further time: had t gone on to 1.5, the scale would be 2.5.
    pop->Process(0.3f);
    EXPECT_NEAR(Scale(pop), 2.2f, 1e-4f);
    EXPECT_NEAR(Y(pop), 12.0f, 1e-4f);
    // A new showing starts over.
    pop->Show("+1", {0.0f, 0.0f, 0.0f}, Engine::Quaternion{});
    EXPECT_FALSE(pop->Finished());
    // Half the duration gives half the rise: 0 + 2 * 0.5 = 1. Time left over from the first
    // showing would give more.
    pop->Process(0.5f);
    EXPECT_NEAR(Y(pop), 1.0f, 1e-4f);
}

TEST_F(UtilitiesTest, APopTextWithoutDurationShowsItsEndAtOnce) {
    // Dividing a step of 0 by a duration of 0 would give NaN, which the finite check below would
    // catch. The expected height is the start plus the full rise, 5 + 2 = 7.
    for (float duration : {0.0f, -1.0f}) {
        PopText* pop = MakePopText(duration);
        pop->Show("!", {0.0f, 5.0f, 0.0f}, Engine::Quaternion{});
        pop->Process(0.0f);
        EXPECT_TRUE(pop->Finished());
        EXPECT_TRUE(std::isfinite(Y(pop)));
        EXPECT_NEAR(Y(pop), 7.0f, 1e-4f);
        EXPECT_EQ(label->Color(), Color::White());
    }
}

TEST_F(UtilitiesTest, APopTextGoesBackToItsPool) {
    Engine::GameObject* holder = MakeCanvas("Holder");
    PopText* original = MakePopText(1.0f);
    original->GameObject()->SetParent(holder);
    // The factory clones the original under the holder. It captures both by reference, so they
    // must stay alive as long as the pool can call it.
    Core::Pooling::BehaviourPool<PopText> pool(
        [&] { return Engine::Instantiate(original->GameObject(), holder)->GetComponent<PopText>(); });
    EXPECT_EQ(original->InitialPoolCapacity(), 100);
    PopText* pop = pool.Take();
    pop->Show("+2", {}, Engine::Quaternion{});
    EXPECT_EQ(pool.ActiveCount(), 1);
    pop->ReturnToPool();
    EXPECT_FALSE(pop->Active());
    EXPECT_FALSE(pop->GameObject()->ActiveSelf());
    EXPECT_EQ(pool.ActiveCount(), 0);
    // The returned instance is handed out again instead of a new clone.
    EXPECT_EQ(pool.Take(), pop);
}

class EffectTest : public UtilitiesTest {
protected:
    // The effect object stays inactive until its template and pool size of 5 are set, and is
    // activated last. The tests count on the five copies being there right afterwards. The
    // template is inactive too and does not play on awake, so only copies are seen playing.
    EffectTest() {
        Engine::GameObject* templ = Engine::GameObject::Create("Spark");
        templ->SetActive(false);
        fx = templ->AddComponent<Engine::Render::ParticleSystem>();
        fx->Main().duration = 0.5f;
        fx->Main().loop = false;
        fx->Main().playOnAwake = false;
        effectObject = Engine::GameObject::Create("Sparks");
        effectObject->SetActive(false);
        effect = effectObject->AddComponent<Effect>();
        effect->SetTemplate(fx, 5);
        effectObject->SetActive(true);
    }
    // Counts children of the effect object, busy and free copies alike.
    int Copies() const { return effectObject->Transform()->ChildCount(); }

    Engine::Render::ParticleSystem* fx = nullptr;
    Engine::GameObject* effectObject = nullptr;
    Effect* effect = nullptr;
};

TEST_F(EffectTest, PlaysFromAWarmPoolGrowsWhenBusyAndTakesCopiesBackAfterTheirDuration) {
    ASSERT_EQ(Copies(), 5);
    EXPECT_EQ(effect->GetPool()->FreeCount(), 5);
    // Six plays against five warm copies force one more to be made. The loop takes six frames, a
    // tenth of a second, so no copy reaches its 0.5 s and comes back early.
    for (int i = 0; i < 6; ++i) {
        effect->Play({static_cast<float>(i), 0.0f, 0.0f});
        Frame();
    }
    EXPECT_EQ(Copies(), 6);
    EXPECT_EQ(effect->GetPool()->ActiveCount(), 6);
    // Real time, not game time: a paused game still gets its copies back.
    Engine::Time::SetTimeScale(0.0f);
    driver.StepUntil([&] { return effect->GetPool()->ActiveCount() == 0; }, 60);
    EXPECT_EQ(effect->GetPool()->ActiveCount(), 0);
    EXPECT_EQ(Copies(), 6);  // never destroyed
}

TEST_F(EffectTest, CopiesDueAfterTheEffectIsGoneAreLeftAlone) {
    effect->Play({});
    effect->Play({});
    // Both copies are still out at this point. The 60 frames that follow are one second, well past
    // the 0.5 s after which they were due back.
    Engine::Destroy(effectObject);
    Frame(60);  // AddressSanitizer watches the returns that come due
    // An effect that was never given a template has nothing to play; it must log a warning and
    // carry on.
    Effect* bare = Engine::GameObject::Create("Bare")->AddComponent<Effect>();
    bare->Play({});
    EXPECT_FALSE(log.Lines(Engine::Log::Level::Warning).empty());
}

TEST(FloatMapTest, MapsClampedAndUnclamped) {
    // FloatMap takes an input from 0 to 1 and clamps it, so 1.5 gives the upper end, 10.
    EXPECT_FLOAT_EQ((FloatMap{0, 10}.Evaluate(1.5f)), 10.0f);
    EXPECT_FLOAT_EQ((FloatMap{0, 10}.Evaluate(-1.0f)), 0.0f);
    EXPECT_FLOAT_EQ((FloatMap{0, 10}.Evaluate(0.25f)), 2.5f);
    // FloatMap2 takes the source range first, then the target range, and does not clamp: 10 + 1.5
    // * (20 - 10) = 25.
    EXPECT_FLOAT_EQ((FloatMap2{0, 1, 10, 20}.Evaluate(1.5f)), 25.0f);
    EXPECT_FLOAT_EQ((FloatMap2{2, 4, 0, 1}.Evaluate(3.0f)), 0.5f);
    // A source range of width 0 would mean dividing by zero; the start of the target range, 7, is
    // the answer instead.
    EXPECT_FLOAT_EQ((FloatMap2{1, 1, 7, 9}.Evaluate(3.0f)), 7.0f);  // an empty source range
}

class ManualAnimatorTest : public UtilitiesTest {
protected:
    ManualAnimatorTest() {
        Engine::GameObject* object = Engine::GameObject::Create("Door");
        anim = object->AddComponent<Engine::Render::Animator>();
        anim->AddState("Open", 1.0f);
        anim->AddState("Close", 1.0f);
        manual = object->AddComponent<ManualAnimator>();
        // The order matters: index 0 is "Open" and index 1 is "Close", and the tests below address
        // the states by these positions.
        manual->StateHashes() = {Engine::Render::Animator::StringToHash("Open"),
                                 Engine::Render::Animator::StringToHash("Close")};
    }
    Engine::Render::Animator* anim = nullptr;
    ManualAnimator* manual = nullptr;
};

// Times below 0 become 0, and 1 becomes 0.999, so the result stays short of the next cycle.
TEST_F(ManualAnimatorTest, NormalizeKeepsTimesInsideOneCycle) {
    EXPECT_FLOAT_EQ(ManualAnimator::Normalize(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(ManualAnimator::Normalize(1.0f), 0.999f);
    EXPECT_FLOAT_EQ(ManualAnimator::Normalize(0.5f), 0.5f);
}

TEST_F(ManualAnimatorTest, EvaluatePlaysTheStateByNameOrIndexAndIgnoresBadIndices) {
    // Turning animating off disables the animator itself, so from here on the pose changes only
    // through Evaluate.
    manual->SetIsAnimating(false);
    EXPECT_FALSE(manual->IsAnimating());
    EXPECT_FALSE(anim->Enabled());
    manual->Evaluate(0.25f, std::string("Close"));
    EXPECT_EQ(anim->CurrentStateName(), "Close");
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.25f);
    manual->Evaluate(1.0f, std::string("Open"));
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.999f);
    // The cap differs by overload: a time of 1 ends at 0.99 when the state is given by index, and
    // at 0.999 when given by name.
    manual->Evaluate(1.0f, 1);
    EXPECT_EQ(anim->CurrentStateName(), "Close");
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.99f);
    // With neither name nor index, the first state in the list is played.
    manual->Evaluate(0.5f);
    EXPECT_EQ(anim->CurrentStateName(), "Open");
    // With two states only 0 and 1 are valid, and 2 is the first index past the end. Each bad
    // index leaves state and time as they were and logs one warning, hence three in total.
    for (int bad : {2, -1, 40}) {
        manual->Evaluate(0.3f, bad);
        EXPECT_EQ(anim->CurrentStateName(), "Open");
        EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.5f);
    }
    EXPECT_EQ(log.Lines(Engine::Log::Level::Warning).size(), 3u);
    Frame(10);  // disabled: it holds the pose
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.5f);
}

TEST_F(UtilitiesTest, ARotatorTurnsAFullCirclePerRealSecondAlsoWhilePaused) {
    Engine::GameObject* spinner = Engine::GameObject::Create("Spinner");
    spinner->AddComponent<UI::Rotator>();
    Engine::Time::SetTimeScale(0.0f);
    // 15 frames at 360 degrees a second make 90 degrees. One frame is 6 degrees, so the tolerance
    // of 0.5 still notices a frame too many or too few.
    Frame(15);  // a quarter second at 60 frames a second
    EXPECT_NEAR(spinner->Transform()->LocalEulerAngles().z, 90.0f, 0.5f);
}

TEST_F(UtilitiesTest, VibrationOffAPhoneIsALoggedNoOpAndOnAndroidPassesThrough) {
    Engine::Device::Vibration::Reset();
    Vibration::Vibrate(40);
    Vibration::Vibrate({0, 100, 50, 100}, 1);
    EXPECT_EQ(Engine::Device::Vibration::RequestCount(), 0);
    // Two calls, one line: the notice is written once per process. This check therefore needs to
    // be the first use of Vibrate off Android in the test process.
    EXPECT_EQ(log.Lines(Engine::Log::Level::Message),
              std::vector<std::string>{Vibration::NOT_AVAILABLE_MESSAGE});
    Engine::Device::Application::SetPlatform(Engine::Device::RuntimePlatform::Android);
    Vibration::Vibrate(40);
    Vibration::Vibrate({0, 100, 50, 100}, 1);
    // The count is 2, not 4: the two calls made before the platform switch were dropped, not
    // queued.
    EXPECT_EQ(Engine::Device::Vibration::RequestCount(), 2);
    EXPECT_EQ(Engine::Device::Vibration::LastDurations(), std::vector<std::int64_t>{40});
    EXPECT_EQ(Engine::Device::Vibration::LastPattern(), (std::vector<std::int64_t>{0, 100, 50, 100}));
    EXPECT_EQ(Engine::Device::Vibration::LastRepeat(), 1);
}

}  // namespace
}  // namespace Brevanto::Utils
