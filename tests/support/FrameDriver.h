#pragma once
// Drives the engine's frame loop in tests: resets the process-wide world, binds the main
// thread to the test's thread and runs frames on a manual clock of fixed frame time, so no
// test ever waits on real time. One driver per test; the world is reset again when it goes,
// freeing every object and routine frame without hooks: a routine whose locals' destructors
// touch the test body's variables must be stopped before the body ends.

#include <functional>

#include "platform/engine/Runner.h"

namespace Test {

class FrameDriver {
public:
    explicit FrameDriver(double frameTime = 1.0 / 60.0);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // Runs n frames.
    void Step(int frames = 1);
    // Runs frames until at least `seconds` of real time have passed (whole frames).
    void AdvanceReal(double seconds);
    // Runs frames until at least `seconds` of game time have passed, at most maxFrames (game
    // time stands still at time scale 0); answers whether the time passed.
    bool AdvanceGame(double seconds, int maxFrames = 100000);
    // Runs frames until `condition` holds, at most maxFrames; answers whether it held.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 10000);
    // Real time that passes before the next frame, which then sees one long delta.
    void Jump(double seconds);

    double FrameTime() const { return frameTime_; }
    // Seconds on the manual clock.
    double Now() const { return runner_.ClockSeconds(); }
    Engine::Runner& Runner() { return runner_; }

private:
    double frameTime_;
    Engine::Runner runner_;
};

}  // namespace Test
