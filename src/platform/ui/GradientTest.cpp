#include "platform/ui/Gradient.h"

#include <gtest/gtest.h>

namespace Engine::UI {
namespace {

TEST(GradientTest, NewGradientIsOpaqueWhite) {
    const Gradient g;
    EXPECT_EQ(g.Evaluate(0.0f), Color::White());
    EXPECT_EQ(g.Evaluate(0.5f), Color::White());
    Gradient empty;
    empty.SetKeys({}, {});
    EXPECT_EQ(empty.Evaluate(0.3f), Color::White());
}

TEST(GradientTest, BlendInterpolatesColourAndAlphaSeparately) {
    Gradient g;
    g.SetKeys({{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    const Color quarter = g.Evaluate(0.25f);
    EXPECT_NEAR(quarter.r, 0.75f, 1e-6f);
    EXPECT_NEAR(quarter.b, 0.25f, 1e-6f);
    EXPECT_NEAR(quarter.a, 0.5f, 1e-6f);
    EXPECT_NEAR(g.Evaluate(0.75f).a, 0.0f, 1e-6f);
    EXPECT_EQ(g.Evaluate(-1.0f), Color::Red());
    EXPECT_EQ(g.Evaluate(2.0f), (Color{0, 0, 1, 0}));
}

TEST(GradientTest, FixedModeStepsToTheNextKey) {
    Gradient g;
    g.SetMode(Gradient::Mode::Fixed);
    g.SetKeys({{Color::Red(), 0.3f}, {Color::Green(), 0.6f}, {Color::Blue(), 1.0f}}, {{1.0f, 0.0f}});
    const struct {
        float t;
        Color c;
    } cases[] = {{0.1f, Color::Red()},
                 {0.3f, Color::Red()},
                 {0.31f, Color::Green()},
                 {0.9f, Color::Blue()},
                 {1.5f, Color::Blue()}};
    for (const auto& c : cases) EXPECT_EQ(g.Evaluate(c.t), c.c) << c.t;
}

}  // namespace
}  // namespace Engine::UI
