#include "platform/engine/Time.h"

#include <cmath>
#include <string>

#include "platform/engine/WorldState.h"
#include "platform/log/Log.h"

namespace Engine::Time {

using Detail::W;

float DeltaTime() {
    const auto& t = W().time;
    if (t.inFixed) return static_cast<float>(t.fixedDelta);
    return static_cast<float>(t.delta);
}
float UnscaledDeltaTime() {
    return static_cast<float>(W().time.unscaledDelta);
}
float TimeScale() {
    return static_cast<float>(W().time.scale);
}

void SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Time scale must be zero or positive, not " + std::to_string(scale));
        return;
    }
    W().time.scale = scale;
}

float Time() {
    return static_cast<float>(W().time.game);
}
double TimeAsDouble() {
    return W().time.game;
}
float UnscaledTime() {
    return static_cast<float>(W().time.unscaled);
}
double UnscaledTimeAsDouble() {
    return W().time.unscaled;
}
float RealtimeSinceStartup() {
    return static_cast<float>(W().RealNow());
}
double RealtimeSinceStartupAsDouble() {
    return W().RealNow();
}
int FrameCount() {
    return static_cast<int>(W().time.frame);
}
int TargetFrameRate() {
    return W().time.targetFrameRate;
}
void SetTargetFrameRate(int fps) {
    W().time.targetFrameRate = fps > 0 ? fps : -1;
}
float FixedDeltaTime() {
    return static_cast<float>(W().time.fixedDelta);
}

void SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error("Fixed time step must be positive, not " + std::to_string(seconds));
        return;
    }
    W().time.fixedDelta = seconds;
}

float MaximumDeltaTime() {
    return static_cast<float>(W().time.maxDelta);
}

void SetMaximumDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error("Maximum frame time must be positive, not " + std::to_string(seconds));
        return;
    }
    W().time.maxDelta = seconds;
}

bool InFixedTimeStep() {
    return W().time.inFixed;
}

}  // namespace Engine::Time
