#include "tests/support/FrameDriver.h"

#include <cmath>

#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Test {

namespace {
double ResetFirst(double frameTime) {
    Engine::World::Reset();
    return frameTime;
}
Engine::RunnerOptions ManualClock(double frameTime) {
    Engine::RunnerOptions options;
    options.clock = Engine::ClockMode::Manual;
    options.frameTime = frameTime;
    return options;
}
}  // namespace

FrameDriver::FrameDriver(double frameTime)
    : frameTime_(ResetFirst(frameTime > 0.0 ? frameTime : 1.0 / 60.0)), runner_(ManualClock(frameTime_)) {
    Engine::MainThread::BindToCurrentThread();
}

FrameDriver::~FrameDriver() {
    // Actions the test left queued run while its objects still exist.
    Engine::MainThread::Drain();
    Engine::World::Reset();
}

void FrameDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) runner_.Step();
}

void FrameDriver::AdvanceReal(double seconds) {
    const double target = runner_.ClockSeconds() + seconds - 1e-9;
    while (runner_.ClockSeconds() < target) runner_.Step();
}

bool FrameDriver::AdvanceGame(double seconds, int maxFrames) {
    const double target = Engine::Time::TimeAsDouble() + seconds - 1e-9;
    for (int i = 0; i < maxFrames; ++i) {
        if (Engine::Time::TimeAsDouble() >= target) return true;
        runner_.Step();
    }
    return Engine::Time::TimeAsDouble() >= target;
}

bool FrameDriver::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        runner_.Step();
    }
    return condition();
}

void FrameDriver::Jump(double seconds) {
    runner_.AdvanceClock(seconds);
}

}  // namespace Test
