/*
 * Chooses the values around a wheel, turns a prize into a stopping rotation and moves the wheel
 * frame by frame. The order WheelValues returns is the segment order, so TargetFor has to search
 * that same list, and its angle is what SpinMotion::Land takes. SpinMotion doesn't store the
 * wheel's rotation: the caller passes the current one to Step and keeps the answer for the next
 * frame.
 */
#include "rewards/fortunewheel/WheelLayout.h"

#include <algorithm>
#include <utility>

namespace QuarvexSDK::FortuneWheel {

void Shuffle(std::vector<int>& values, const UniformDraw& draw) {
    for (int i = static_cast<int>(values.size()) - 1; i > 0; --i) {
        // The clamp keeps the index inside the list even if the draw answers outside [0, i].
        const int j = std::clamp(draw(i), 0, i);
        std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(j)]);
    }
}

std::vector<int> WheelValues(const Lottery::Configs::InstantLotteryConfig& config, int rewardsAmount,
                             const UniformDraw& draw) {
    if (rewardsAmount < 1) throw WheelError("The fortune wheel needs at least one segment");
    std::vector<int> values;
    if (config.possibleRewards.empty()) return values;
    // Added before the loop, so a wheel of one segment shows just the first prize.
    values.push_back(config.possibleRewards.front().amount);
    const int low = std::min(config.minConsolatoryPrize, config.maxConsolatoryPrize);
    const int high = std::max(config.minConsolatoryPrize, config.maxConsolatoryPrize);
    // Counted in 64 bits: a range reaching the largest int must still end.
    std::int64_t next = low;
    while (static_cast<int>(values.size()) < rewardsAmount) {
        values.push_back(static_cast<int>(next));
        next = next >= high ? low : next + 1;
    }
    Shuffle(values, draw);
    return values;
}

int SegmentAngle(int index, int rewardsAmount) {
    if (rewardsAmount < 1) throw WheelError("The fortune wheel needs at least one segment");
    // Whole-number division drops fractions twice: 8 segments give a step of 45 and a half step of
    // 22, so the first three sit at 22, 67 and 112.
    const int step = 360 / rewardsAmount;
    return step / 2 + index * step;
}

WheelTarget TargetFor(const std::vector<int>& values, int reward, int firstPrize) {
    if (values.empty()) throw WheelError("The fortune wheel has no segment to stop on");
    const float step = 360.0f / static_cast<float>(values.size());
    WheelTarget target;
    auto found = std::find(values.begin(), values.end(), reward);
    if (found != values.end()) {
        target.index = static_cast<int>(found - values.begin());
    } else {
        target.rewritten = true;
        // Stands when every segment shows the first prize, where the search below finds nothing to
        // rewrite.
        target.index = static_cast<int>(values.size()) - 1;
        for (int i = static_cast<int>(values.size()) - 1; i >= 0; --i) {
            if (values[static_cast<std::size_t>(i)] != firstPrize) {
                target.index = i;
                break;
            }
        }
    }
    target.angle = -(step * 0.5f + static_cast<float>(target.index) * step);
    return target;
}

void SpinMotion::Start(float dt, float cruiseSeconds) {
    dt_ = dt;
    speed_ = 0.0f;
    turned_ = 0.0f;
    cruiseLeft_ = cruiseSeconds;
    // Forgets the previous spin's target, so Land has to be called after Start; a target given
    // earlier is lost.
    target_.reset();
    phase_ = Phase::SpeedUp;
}

void SpinMotion::Land(float targetAngle) {
    target_ = targetAngle;
}

float SpinMotion::Step(float angle, float frameDelta) {
    switch (phase_) {
        case Phase::Idle:
        case Phase::Done:
            return angle;
        case Phase::SpeedUp:
            // Whichever limit comes first ends the speed-up. With dt 0.02, acceleration 25 and top
            // speed 720, each frame adds 0.5, and the full turn is passed after 268 frames at a
            // speed of 134.
            if (speed_ < maxSpeed_ && turned_ < 360.0f) {
                speed_ += dt_ * acceleration_;
                turned_ += speed_ * dt_;
                return angle + speed_ * dt_;
            }
            phase_ = Phase::Cruise;
            [[fallthrough]];
        case Phase::Cruise:
            // Both conditions must be met, so an early prize still waits out the cruise time and a
            // late one keeps the wheel turning at constant speed.
            if (!target_ || cruiseLeft_ > 0.0f) {
                cruiseLeft_ -= frameDelta;
                return angle + speed_ * dt_;
            }
            // The slow-down covers about the speed-up's turn, so the wheel comes to rest close
            // to the target.
            angle = *target_;
            turned_ = 0.0f;
            phase_ = Phase::SlowDown;
            [[fallthrough]];
        case Phase::SlowDown:
            if (speed_ > 0.0f) {
                // The speed drops before the move and stops at zero, so the wheel never turns
                // back. From 134 in steps of 0.5, the frames of 0.02 s add about 357.8°, which
                // rests the wheel some 2.2° short of the target plus a full turn.
                speed_ = std::max(speed_ - dt_ * acceleration_, 0.0f);
                return angle + speed_ * dt_;
            }
            phase_ = Phase::Done;
            return angle;
    }
    return angle;
}

}  // namespace QuarvexSDK::FortuneWheel
