// The fortune wheel's arithmetic: the values its segments show, their angles, where it stops for
// each prize and the spin's motion.

#include "rewards/fortunewheel/WheelLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <random>

namespace {

using QuarvexSDK::FortuneWheel::SegmentAngle;
using QuarvexSDK::FortuneWheel::SpinMotion;
using QuarvexSDK::FortuneWheel::TargetFor;
using QuarvexSDK::FortuneWheel::UniformDraw;
using QuarvexSDK::FortuneWheel::WheelError;
using QuarvexSDK::FortuneWheel::WheelTarget;
using QuarvexSDK::FortuneWheel::WheelValues;
using QuarvexSDK::Lottery::Configs::InstantLotteryConfig;

InstantLotteryConfig Wheel(int firstPrize, int low, int high) {
    InstantLotteryConfig config;
    config.id = "fortune_wheel";
    config.possibleRewards = {{firstPrize, 1}, {999, 1}};
    config.minConsolatoryPrize = low;
    config.maxConsolatoryPrize = high;
    return config;
}

std::map<int, int> Counts(const std::vector<int>& values) {
    std::map<int, int> counts;
    for (int value : values) ++counts[value];
    return counts;
}

const UniformDraw KEEP = [](int bound) { return bound; };  // swaps each value with itself

TEST(WheelValuesTest, TheFirstPrizeOnceThenTheConsolationRangeOverAndOver) {
    struct Case {
        int segments;
        int first, low, high;
        std::vector<int> values;  // before the shuffle
    };
    const Case cases[] = {
        {8, 100, 1, 3, {100, 1, 2, 3, 1, 2, 3, 1}},
        {1, 100, 1, 3, {100}},
        {4, 50, 7, 7, {50, 7, 7, 7}},
        {5, 10, 3, 1, {10, 1, 2, 3, 1}},  // a range given high-to-low still ends
        {3, 10, INT_MAX - 1, INT_MAX, {10, INT_MAX - 1, INT_MAX}},
        {4, 10, INT_MAX, INT_MAX, {10, INT_MAX, INT_MAX, INT_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segments);
        EXPECT_EQ(WheelValues(Wheel(c.first, c.low, c.high), c.segments, KEEP), c.values);
    }
}

TEST(WheelValuesTest, TheShuffleMovesValuesButKeepsThem) {
    std::mt19937 random(7);
    const UniformDraw draw = [&](int bound) { return std::uniform_int_distribution<int>(0, bound)(random); };
    const std::vector<int> plain = WheelValues(Wheel(100, 1, 3), 8, KEEP);
    bool moved = false;
    for (int round = 0; round < 20; ++round) {
        const std::vector<int> shuffled = WheelValues(Wheel(100, 1, 3), 8, draw);
        EXPECT_EQ(Counts(shuffled), Counts(plain));
        moved = moved || shuffled != plain;
    }
    EXPECT_TRUE(moved);
    // From the last position down: the draw is asked for 7, 6, ..., 1.
    std::vector<int> bounds;
    WheelValues(Wheel(100, 1, 3), 8, [&](int bound) {
        bounds.push_back(bound);
        return 0;
    });
    EXPECT_EQ(bounds, (std::vector<int>{7, 6, 5, 4, 3, 2, 1}));
}

TEST(WheelValuesTest, AWheelWithoutSegmentsIsRefusedAndOneWithoutPrizesIsEmpty) {
    EXPECT_THROW(WheelValues(Wheel(100, 1, 3), 0, KEEP), WheelError);
    EXPECT_THROW(WheelValues(Wheel(100, 1, 3), -2, KEEP), WheelError);
    EXPECT_THROW(SegmentAngle(0, 0), WheelError);
    InstantLotteryConfig none = Wheel(100, 1, 3);
    none.possibleRewards.clear();
    EXPECT_TRUE(WheelValues(none, 8, KEEP).empty());
    EXPECT_THROW(TargetFor({}, 5, 100), WheelError);
}

TEST(WheelLayoutTest, SegmentsSitHalfAStepInThenOneStepApart) {
    struct Case {
        int segments;
        std::vector<int> angles;
    };
    const Case cases[] = {{8, {22, 67, 112, 157, 202, 247, 292, 337}},
                          {6, {30, 90, 150, 210, 270, 330}},
                          {7, {25, 76, 127, 178, 229, 280, 331}},
                          {1, {180}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segments);
        for (int i = 0; i < c.segments; ++i) EXPECT_EQ(SegmentAngle(i, c.segments), c.angles[i]) << i;
    }
}

TEST(WheelLayoutTest, TheWheelStopsOnASegmentThatShowsThePrize) {
    const std::vector<int> values{2, 100, 1, 3, 2, 1, 3, 1};
    struct Case {
        int reward;
        WheelTarget target;
    };
    const Case cases[] = {
        {2, {0, -22.5f, false}},  {100, {1, -67.5f, false}},
        {1, {2, -112.5f, false}}, {3, {3, -157.5f, false}},  // the first segment with the value wins
        {50, {7, -337.5f, true}},  // shown by no segment: the last consolation segment is rewritten
        {0, {7, -337.5f, true}},   // no prize: the wheel still stops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        const WheelTarget target = TargetFor(values, c.reward, 100);
        EXPECT_EQ(target.index, c.target.index);
        EXPECT_FLOAT_EQ(target.angle, c.target.angle);
        EXPECT_EQ(target.rewritten, c.target.rewritten);
    }
    // The first prize is never the one rewritten.
    EXPECT_EQ(TargetFor({1, 100}, 7, 100).index, 0);
    EXPECT_EQ(TargetFor({100}, 7, 100).index, 0);
}

// At 720°/s top speed and 25°/s² the speed-up ends with the full turn; the slow-down then covers
// a little less than a turn, so the winner rests a few degrees short of the target plus 360.
TEST(SpinMotionTest, ItCruisesUntilThePrizeIsKnownAndRestsNearTheTarget) {
    struct Case {
        int landAfterFrames;  // the back-end's answer arrives after this many frames
        int cruiseFrames;
    };
    // The speed-up takes 269 frames; the cruise lasts 2 s (100 frames) or until the answer.
    const Case cases[] = {{1, 100}, {269 + 300, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.landAfterFrames);
        SpinMotion motion(720.0f, 25.0f);
        const float dt = 0.02f;
        motion.Start(dt, 2.0f);
        float angle = 10.0f;
        int frames = 0, cruising = 0, speedingUp = 0;
        while (motion.CurrentPhase() != SpinMotion::Phase::Done && frames < 100000) {
            if (frames == c.landAfterFrames) motion.Land(-112.5f);
            const float before = angle;
            if (motion.CurrentPhase() == SpinMotion::Phase::SpeedUp) ++speedingUp;
            angle = motion.Step(angle, dt);
            if (motion.CurrentPhase() == SpinMotion::Phase::Cruise) {
                ++cruising;
                EXPECT_GT(angle, before);
            }
            ++frames;
        }
        ASSERT_EQ(motion.CurrentPhase(), SpinMotion::Phase::Done);
        EXPECT_EQ(speedingUp, 269);
        EXPECT_NEAR(cruising, c.cruiseFrames, 1);
        EXPECT_LT(angle, -112.5f + 360.0f);
        EXPECT_GT(angle, -112.5f + 360.0f - 20.0f);
        EXPECT_EQ(motion.Speed(), 0.0f);
    }
}

TEST(SpinMotionTest, WithoutAPrizeItNeverStopsAndAStoppedMotionStandsStill) {
    SpinMotion motion(720.0f, 25.0f);
    motion.Start(0.02f, 1.0f);
    float angle = 0.0f;
    for (int frame = 0; frame < 2000; ++frame) angle = motion.Step(angle, 0.02f);
    EXPECT_EQ(motion.CurrentPhase(), SpinMotion::Phase::Cruise);
    motion.Stop();
    EXPECT_EQ(motion.Step(angle, 0.02f), angle);
    EXPECT_EQ(motion.CurrentPhase(), SpinMotion::Phase::Idle);
}

}  // namespace
