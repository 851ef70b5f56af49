#pragma once
// Device vibration. The desktop has no vibrator, so requests are recorded (the last few
// durations and the last pattern) for tests and diagnostics, and otherwise do nothing.

#include <cstdint>
#include <vector>

namespace Engine::Device {

class Vibration {
public:
    static constexpr std::size_t KEPT_DURATIONS = 16;

    static void Vibrate(std::int64_t milliseconds);
    // Durations in milliseconds (pause, vibrate, pause, ...) and the index to repeat from (-1: none).
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);

    // The last KEPT_DURATIONS single durations, oldest first.
    static std::vector<std::int64_t> LastDurations();
    static std::vector<std::int64_t> LastPattern();
    static int LastRepeat();
    // Every request since start or Reset, both kinds.
    static int RequestCount();

    static void Reset();
};

}  // namespace Engine::Device
