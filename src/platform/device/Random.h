#pragma once
// The pseudo-random generator behind the system's draws (shuffles, game randomness). A fixed
// algorithm (32-bit Mersenne Twister with our own range mapping), so a seed gives the same draws
// on every platform and library. Not for secrets or identifiers.

#include <cstdint>
#include <random>

namespace Engine::Device {

class Random {
public:
    // Seeded from the clock's millisecond count, as the process-wide generator is.
    Random();
    explicit Random(std::uint32_t seed);

    void Seed(std::uint32_t seed);

    // Uniform in [minInclusive, maxExclusive); answers minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in the closed range between a and b (in either order).
    float Range(float a, float b);
    // Uniform in [0, 1].
    float Value();
    // The next raw 32-bit draw.
    std::uint32_t NextUInt32();

    // The process-wide generator; tests seed it. Main thread only.
    static Random& Default();

private:
    std::mt19937 engine_;
};

}  // namespace Engine::Device
