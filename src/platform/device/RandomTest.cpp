#include "platform/device/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using Engine::Device::Random;

TEST(Random, ASeedFixesTheSequence) {
    Random a(12345), b(12345), c(54321);
    std::vector<int> first, second, other;
    for (int i = 0; i < 8; ++i) {
        first.push_back(a.Range(0, 100));
        second.push_back(b.Range(0, 100));
        other.push_back(c.Range(0, 100));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    // Pinned: the same seed must draw the same game on every build and platform.
    EXPECT_EQ(first, (std::vector<int>{90, 81, 85, 53, 84, 37, 10, 58}));
    a.Seed(12345);
    EXPECT_EQ(a.Range(0, 100), first[0]);
}

TEST(Random, IntegerRangeIsHalfOpenAndEven) {
    Random random(7);
    std::vector<int> counts(10, 0);
    for (int i = 0; i < 20000; ++i) {
        int value = random.Range(0, 10);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 10);
        ++counts[static_cast<std::size_t>(value)];
    }
    for (int count : counts) {
        EXPECT_GT(count, 1800);
        EXPECT_LT(count, 2200);
    }
    for (int i = 0; i < 1000; ++i) {
        int value = random.Range(-3, -1);
        ASSERT_TRUE(value == -3 || value == -2) << value;
    }
    EXPECT_EQ(random.Range(5, 5), 5);  // empty range
    EXPECT_EQ(random.Range(7, 3), 7);
    for (int i = 0; i < 1000; ++i) {
        int value = random.Range(INT_MIN, INT_MAX);  // the widest span must not overflow
        ASSERT_LT(value, INT_MAX);
    }
}

TEST(Random, FloatRangeIsClosedInEitherOrder) {
    Random random(99);
    bool belowMiddle = false, aboveMiddle = false;
    for (int i = 0; i < 5000; ++i) {
        float value = random.Range(0.7f * 5.0f, 1.3f * 5.0f);
        ASSERT_GE(value, 0.7f * 5.0f);
        ASSERT_LE(value, 1.3f * 5.0f);
        belowMiddle |= value < 5.0f;
        aboveMiddle |= value > 5.0f;
        float reversed = random.Range(2.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 2.0f);
        float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_TRUE(belowMiddle && aboveMiddle);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, DefaultGeneratorCanBeSeeded) {
    Random::Default().Seed(3);
    int first = Random::Default().Range(0, 1000);
    Random::Default().Seed(3);
    EXPECT_EQ(Random::Default().Range(0, 1000), first);
}
