#pragma once
// The fortune wheel's arithmetic, kept apart from its window so every rule can be checked on its
// own: which values the segments show, where each segment sits, where the wheel must stop for
// a prize, and the spin's motion frame by frame.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rewards/lottery/LotteryConfigs.h"

namespace QuarvexSDK::FortuneWheel {

// Thrown for a wheel that cannot be drawn (no segments).
class WheelError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A uniform integer in [0, bound] (both ends included).
using UniformDraw = std::function<int(int bound)>;

// The values on the wheel: the first prize once, then the consolation range over and over until
// `rewardsAmount` values are present, shuffled. A range given high-to-low is used low-to-high.
// Throws WheelError when rewardsAmount is below 1; an empty answer when the lottery has no prize.
std::vector<int> WheelValues(const Lottery::Configs::InstantLotteryConfig& config, int rewardsAmount,
                             const UniformDraw& draw);

// From the last position down, each swapped with a uniformly drawn position at or below it.
void Shuffle(std::vector<int>& values, const UniformDraw& draw);

// The rotation of segment `index` in whole degrees: half a step, then one step more each.
int SegmentAngle(int index, int rewardsAmount);

// Where the wheel stops for `reward`: the first segment that shows it and the wheel's rotation
// (negative degrees) that brings that segment under the pointer. When no segment shows the
// prize, `rewritten` is the segment that must be made to show it (the last one that is not the
// first prize), so the wheel never stops on an amount other than the one paid.
struct WheelTarget {
    int index = 0;
    float angle = 0.0f;
    bool rewritten = false;
};
WheelTarget TargetFor(const std::vector<int>& values, int reward, int firstPrize);

// The spin's motion: speed up to the top speed or a full turn, cruise until the prize is known
// and at least the drawn cruise time has passed, then slow down to rest. One Step per frame; the
// motion advances by the fixed step `dt` whatever the frame's real length.
class SpinMotion {
public:
    enum class Phase { Idle, SpeedUp, Cruise, SlowDown, Done };

    SpinMotion(float maxSpinSpeed, float spinAcceleration)
        : maxSpeed_(maxSpinSpeed), acceleration_(spinAcceleration) {}

    // cruiseSeconds is the least time spent at speed (drawn in [1, 3] by the window).
    void Start(float dt, float cruiseSeconds);
    // The prize is known: `targetAngle` is the rotation to stop near (see TargetFor).
    void Land(float targetAngle);
    // One frame; `frameDelta` is the frame's scaled time (it counts the cruise down). Answers the
    // wheel's rotation after the frame.
    float Step(float angle, float frameDelta);
    void Stop() { phase_ = Phase::Idle; }

    Phase CurrentPhase() const { return phase_; }
    float Speed() const { return speed_; }

private:
    float maxSpeed_;
    float acceleration_;
    float dt_ = 0.0f;
    float speed_ = 0.0f;
    float turned_ = 0.0f;
    float cruiseLeft_ = 0.0f;
    std::optional<float> target_;
    Phase phase_ = Phase::Idle;
};

}  // namespace QuarvexSDK::FortuneWheel
