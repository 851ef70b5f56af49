#include "platform/engine/Time.h"

#include <cmath>
#include <string>

#include "platform/engine/WorldState.h"
#include "platform/log/Log.h"

namespace Engine::Time {

using Detail::TheWorld;

float DeltaTime() {
    const auto& t = TheWorld().time;
    if (t.inFixed) return static_cast<float>(t.fixedDelta);
    return static_cast<float>(t.delta);
}
float UnscaledDeltaTime() {
    return static_cast<float>(TheWorld().time.unscaledDelta);
}
float TimeScale() {
    return static_cast<float>(TheWorld().time.scale);
}

void SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Time scale must be zero or positive, not " + std::to_string(scale));
        return;
    }
    TheWorld().time.scale = scale;
}

float Time() {
    return static_cast<float>(TheWorld().time.game);
}
double TimeAsDouble() {
    return TheWorld().time.game;
}
float UnscaledTime() {
    return static_cast<float>(TheWorld().time.unscaled);
}
double UnscaledTimeAsDouble() {
    return TheWorld().time.unscaled;
}
float RealtimeSinceStartup() {
    return static_cast<float>(TheWorld().RealNow());
}
double RealtimeSinceStartupAsDouble() {
    return TheWorld().RealNow();
}
int FrameCount() {
    return static_cast<int>(TheWorld().time.frame);
}
int TargetFrameRate() {
    return TheWorld().time.targetFrameRate;
}
void SetTargetFrameRate(int fps) {
    TheWorld().time.targetFrameRate = fps > 0 ? fps : -1;
}
float FixedDeltaTime() {
    return static_cast<float>(TheWorld().time.fixedDelta);
}

void SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error("Fixed time step must be positive, not " + std::to_string(seconds));
        return;
    }
    TheWorld().time.fixedDelta = seconds;
}

float MaximumDeltaTime() {
    return static_cast<float>(TheWorld().time.maxDelta);
}

void SetMaximumDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error("Maximum frame time must be positive, not " + std::to_string(seconds));
        return;
    }
    TheWorld().time.maxDelta = seconds;
}

bool InFixedTimeStep() {
    return TheWorld().time.inFixed;
}

}  // namespace Engine::Time
