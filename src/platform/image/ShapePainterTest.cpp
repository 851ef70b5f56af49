#include "platform/image/ShapePainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine::Imaging {
namespace {

using Space = ShapePainter::Space;

struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

Pixel At(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

TEST(ShapePainterTest, SamplesLieWhereEachSpacePutsThem) {
    // A 4×2 picture, 2×2 samples a pixel: the first and the last sample of the picture.
    struct Case {
        Space space;
        float firstX, firstY, lastX, lastY;
    };
    const Case cases[] = {
        {Space::Unit, -0.875f, 0.75f, 0.875f, -0.75f},
        {Space::Centred, -1.75f, 0.75f, 1.75f, -0.75f},
        {Space::TopLeft, 0.25f, 0.25f, 3.75f, 1.75f},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<float, float>> seen;
        const auto pixels = ShapePainter::Paint(4, 2, {.space = c.space}, [&](float x, float y) {
            seen.emplace_back(x, y);
            return Shade{};
        });
        ASSERT_EQ(pixels.size(), 4u * 2u * 4u);
        ASSERT_EQ(seen.size(), 4u * 2u * 4u);
        EXPECT_FLOAT_EQ(seen.front().first, c.firstX) << static_cast<int>(c.space);
        EXPECT_FLOAT_EQ(seen.front().second, c.firstY) << static_cast<int>(c.space);
        EXPECT_FLOAT_EQ(seen.back().first, c.lastX) << static_cast<int>(c.space);
        EXPECT_FLOAT_EQ(seen.back().second, c.lastY) << static_cast<int>(c.space);
    }
}

TEST(ShapePainterTest, PixelsAverageTheirSamples) {
    // One pixel each: how much of it the shape covers and in which colours.
    struct Case {
        const char* name;
        Shade left, right;  // the samples left and right of the pixel's centre
        ShapePainter::Options options;
        Pixel expected;
    };
    const Shade red{1, 0, 0, 1}, blue{0, 0, 1, 1}, none{0.2f, 0.4f, 0.6f, 0};
    const Case cases[] = {
        {"covered", red, red, {}, {255, 0, 0, 255}},
        {"half covered keeps its colour", red, none, {}, {255, 0, 0, 128}},
        {"two colours mix", red, blue, {}, {128, 0, 128, 255}},
        {"half see-through grey", Grey(0.5f, 0.5f), Grey(0.5f, 0.5f), {}, {128, 128, 128, 128}},
        {"uncovered is white by default", none, none, {}, {255, 255, 255, 0}},
        {"uncovered takes the chosen colour",
         none,
         none,
         {.emptyR = 0, .emptyG = 0, .emptyB = 0},
         {0, 0, 0, 0}},
        {"one sample a pixel", none, red, {.samples = 1}, {255, 0, 0, 255}},
        {"values out of range are clamped",
         Shade{2, -1, 0.5f, 1},
         Shade{2, -1, 0.5f, 1},
         {},
         {255, 0, 128, 255}},
    };
    for (const Case& c : cases) {
        ShapePainter::Options options = c.options;
        options.space = Space::Centred;
        const auto pixels =
            ShapePainter::Paint(1, 1, options, [&](float x, float) { return x < 0 ? c.left : c.right; });
        ASSERT_EQ(pixels.size(), 4u) << c.name;
        EXPECT_EQ(At(pixels, 1, 0, 0), c.expected) << c.name;
    }
}

TEST(ShapePainterTest, AShapePastTheEdgeIsCutOffThere) {
    // A disc of radius 3 around the top-left corner of a 4×4 picture: a quarter of it shows.
    const auto pixels = ShapePainter::Paint(4, 4, {.space = Space::TopLeft}, [](float x, float y) {
        return Grey(1.0f, Length(x, y) < 3.0f ? 1.0f : 0.0f);
    });
    ASSERT_EQ(pixels.size(), 4u * 4u * 4u);
    const int expectedAlpha[4][4] = {
        {255, 255, 255, 0},
        {255, 255, 128, 0},
        {255, 128, 0, 0},
        {0, 0, 0, 0},
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(At(pixels, 4, x, y).a, expectedAlpha[y][x]) << x << ", " << y;
}

TEST(ShapePainterTest, SizesWithNoPixelsOrTooManyPaintNothing) {
    const int sizes[][2] = {{0, 0}, {0, 5}, {5, 0}, {-1, 4}, {4, -1}, {-3, -3}, {1 << 20, 1 << 20}};
    for (const auto& size : sizes) {
        int calls = 0;
        const auto pixels = ShapePainter::Paint(size[0], size[1], {}, [&](float, float) {
            ++calls;
            return Grey(1, 1);
        });
        EXPECT_TRUE(pixels.empty()) << size[0] << "x" << size[1];
        EXPECT_EQ(calls, 0) << size[0] << "x" << size[1];
    }
}

TEST(ShapePainterTest, DistancesAndInsideTests) {
    // A 4×2 box with corners of 0.5.
    EXPECT_FLOAT_EQ(RoundedBoxDistance(0, 0, 2, 1, 0.5f), -1.0f);
    EXPECT_FLOAT_EQ(RoundedBoxDistance(3, 0, 2, 1, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(RoundedBoxDistance(0, -1, 2, 1, 0.5f), 0.0f);
    // Past a rounded corner the distance runs to the corner's circle, not its square.
    const float c = 1.5f + 1.0f / std::sqrt(2.0f), d = 0.5f + 1.0f / std::sqrt(2.0f);
    EXPECT_NEAR(RoundedBoxDistance(c, d, 2, 1, 0.5f), 0.5f, 1e-5f);

    EXPECT_FLOAT_EQ(SegmentDistance(1, 1, 0, 0, 2, 0), 1.0f);   // beside the middle
    EXPECT_FLOAT_EQ(SegmentDistance(5, 4, 0, 0, 2, 0), 5.0f);   // past the end: to the end point
    EXPECT_FLOAT_EQ(SegmentDistance(3, 4, 0, 0, 0, 0), 5.0f);   // a segment of no length
    EXPECT_FLOAT_EQ(SegmentDistance(-3, 4, 0, 0, 2, 0), 5.0f);  // before the start

    // An L of six corners: inside its arms, outside the notch.
    const float lx[] = {0, 2, 2, 1, 1, 0}, ly[] = {0, 0, 1, 1, 2, 2};
    EXPECT_TRUE(InsidePolygon(0.5f, 1.5f, lx, ly, 6));
    EXPECT_TRUE(InsidePolygon(1.5f, 0.5f, lx, ly, 6));
    EXPECT_FALSE(InsidePolygon(1.5f, 1.5f, lx, ly, 6));
    EXPECT_FALSE(InsidePolygon(-0.5f, 0.5f, lx, ly, 6));
    EXPECT_FALSE(InsidePolygon(0.5f, 0.5f, lx, ly, 0));

    const Shade mid = Mix(Shade{0, 0, 0, 0}, Shade{1, 1, 1, 1}, 0.25f);
    EXPECT_FLOAT_EQ(mid.g, 0.25f);
    EXPECT_FLOAT_EQ(Mix(Shade{0, 0, 0, 0}, Shade{1, 1, 1, 1}, 3.0f).a, 1.0f);
    EXPECT_FLOAT_EQ(Mix(Shade{0, 0, 0, 0}, Shade{1, 1, 1, 1}, -1.0f).r, 0.0f);
}

}  // namespace
}  // namespace Engine::Imaging
