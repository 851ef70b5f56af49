#include "platform/ui/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/json/Json.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/ui/Gradient.h"

namespace Engine::UI {
namespace {

struct EvaluateCase {
    float time;
    float value;
};

TEST(AnimationCurveTest, DefaultLinearCurveIsTheIdentityClampedOutsideItsKeys) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    const EvaluateCase cases[] = {{-1, 0},      {0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f},
                                  {0.9f, 0.9f}, {1, 1}, {3, 1}};
    for (const EvaluateCase& c : cases) EXPECT_NEAR(linear.Evaluate(c.time), c.value, 1e-6f) << c.time;
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(2, 10, 4, 0).Evaluate(3), 5.0f);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    const AnimationCurve empty;
    EXPECT_FLOAT_EQ(empty.Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(empty.Evaluate(-7.0f), 0.0f);
    const AnimationCurve single({Keyframe(0.3f, 4.0f, 9.0f, 9.0f)});
    EXPECT_FLOAT_EQ(single.Evaluate(0.0f), 4.0f);
    EXPECT_FLOAT_EQ(single.Evaluate(5.0f), 4.0f);
}

TEST(AnimationCurveTest, KeysAreJoinedByHermiteSplines) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    // A bump: leaves 0 rising with slope 2, comes back to 0 falling with slope -2.
    const AnimationCurve bump({Keyframe(0, 0, 0, 2), Keyframe(1, 0, -2, 0)});
    EXPECT_NEAR(bump.Evaluate(0.5f), 0.5f, 1e-6f);
    // Tangents scale with the span between keys.
    const AnimationCurve wide({Keyframe(0, 0, 0, 2), Keyframe(2, 0, -2, 0)});
    EXPECT_NEAR(wide.Evaluate(1.0f), 1.0f, 1e-6f);
    // Three keys: each span on its own.
    const AnimationCurve three({Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, -1), Keyframe(2, 0, -1, 0)});
    EXPECT_NEAR(three.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(three.Evaluate(1.5f), 0.5f, 1e-6f);
    // An infinite tangent makes a step.
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, AddedKeysStaySortedAndReplaceKeysAtTheSameTime) {
    AnimationCurve curve;
    curve.AddKey(1.0f, 10.0f);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 2.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 3.0f), 1);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_FLOAT_EQ(curve.Keys()[1].value, 3.0f);
    curve.RemoveKey(1);
    curve.RemoveKey(7);
    EXPECT_EQ(curve.Length(), 2);
}

struct Holder {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    Gradient gradient;
    void VisitFields(Reflect::FieldVisitor& v) {
        v.Field("curve", curve);
        v.Field("gradient", gradient);
    }
};

TEST(AnimationCurveTest, CurvesAndGradientsLoadFromData) {
    Holder h;
    Json::Overwrite(R"({"curve": {"keys": [{"time": 1, "value": 2, "inTangent": 0, "outTangent": 0},
                                           {"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}]},
                        "gradient": {"colorKeys": [{"color": {"r": 1, "g": 0, "b": 0, "a": 1}, "time": 0}],
                                     "alphaKeys": [], "mode": 1}})",
                    h);
    ASSERT_EQ(h.curve.Length(), 2);
    EXPECT_FLOAT_EQ(h.curve.Keys()[0].time, 0.0f);
    EXPECT_NEAR(h.curve.Evaluate(0.5f), 1.5f, 1e-6f);
    EXPECT_EQ(h.gradient.Evaluate(0.7f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(h.gradient.GetMode(), Gradient::Mode::Fixed);
    const std::string saved = Json::ToJson(h);
    Holder back;
    Json::Overwrite(saved, back);
    EXPECT_EQ(back.curve, h.curve);
    EXPECT_EQ(back.gradient, h.gradient);
}

}  // namespace
}  // namespace Engine::UI
