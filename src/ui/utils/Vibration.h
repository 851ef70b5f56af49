#pragma once
// Vibration: the phone's vibrator, for a duration or for a pattern. Only Android has one here;
// elsewhere (desktop, the editor, iOS) each call is a no-op and the first writes a line saying
// so, so a game can call it unconditionally.

#include <cstdint>
#include <vector>

namespace Brevanto::Utils {

class Vibration {
public:
    static constexpr const char* VibrateMethod = "vibrate";
    static constexpr const char* NOT_AVAILABLE_MESSAGE = "Vibration: no vibrator on this platform; ignored";

    // Whether calls reach a vibrator.
    static bool Available();
    static void Vibrate(std::int64_t milliseconds);
    // Durations in milliseconds (pause, vibrate, pause, ...) and the index to repeat from (-1: none),
    // passed through unchanged.
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);

private:
    static bool Reached();
};

}  // namespace Brevanto::Utils
