#include "platform/device/Random.h"

#include <algorithm>
#include <chrono>

namespace Engine::Device {
namespace {

std::uint32_t ClockSeed() {
    auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ticks.count());
}

}  // namespace

Random::Random() : engine_(ClockSeed()) {}

Random::Random(std::uint32_t seed) : engine_(seed) {}

void Random::Seed(std::uint32_t seed) {
    engine_.seed(seed);
}

std::uint32_t Random::NextUInt32() {
    return static_cast<std::uint32_t>(engine_());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely: draws at or above the last whole multiple of
    // the span are drawn again.
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t limit = range - range % span;
    std::uint64_t draw;
    do {
        draw = NextUInt32();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(NextUInt32()) / 4294967295.0);
}

float Random::Range(float a, float b) {
    double unit = static_cast<double>(NextUInt32()) / 4294967295.0;
    auto value = static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * unit);
    // Rounding to float must not step outside the closed range.
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

Random& Random::Default() {
    static Random generator;
    return generator;
}

}  // namespace Engine::Device
