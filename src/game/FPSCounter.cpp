/*
 * Shows the frame rate on the text label of its own object, refreshed about every 0.6 seconds by a
 * loop that Start launches.
 */
#include "game/FPSCounter.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

std::string FPSCounter::FormatRate(float framesPerSecond) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    const double rounded = std::nearbyint(static_cast<double>(framesPerSecond));
    // The largest float has 39 digits, so with the prefix, a sign and the terminator it still
    // fits.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "FPS :%.0f", rounded);
    return buffer;
}

void FPSCounter::Start() {
    auto* label = GetComponent<Engine::UI::Text>();
    if (label == nullptr) {
        Engine::Log::Error("FPSCounter on '" + Name() + "' has no text label");
        return;
    }
    // The loop never ends by itself, so it holds the label weakly and skips it once destroyed.
    text = label->WeakAs<Engine::UI::Text>();
    StartRoutine(RefreshLoop());
}

Engine::Routine FPSCounter::RefreshLoop() {
    for (;;) {
        if (Engine::Time::TimeScale() != 1.0f) {
            if (auto* label = text.Get()) label->SetText("Pause");
        } else {
            co_await Engine::WaitForSeconds(0.1);
            const float delta = Engine::Time::DeltaTime();
            if (auto* label = text.Get()) {
                // The scale may have dropped to 0 during the wait: no rate to show then.
                if (delta > 0.0f) {
                    // Taken from a single frame, not an average: 0.016 s gives 62.5, shown as 62.
                    count = 1.0f / delta;
                    label->SetText(FormatRate(count));
                } else {
                    label->SetText("Pause");
                }
            }
        }
        // Both branches must reach this wait; without it the paused branch would loop without ever
        // yielding.
        co_await Engine::WaitForSeconds(0.5);
    }
}
