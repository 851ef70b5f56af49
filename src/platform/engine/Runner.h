#pragma once
// Runner: drives frames. Each frame: drain Engine::MainThread, measure time, scene
// operations, fixed steps, Start, Update, routines, LateUpdate, end-of-frame routines,
// deferred destroys (see FrameEvents for the full order). The first frame runs the start-up
// hooks before anything else. A real clock sleeps to honour Time::TargetFrameRate(); a
// manual clock advances by a fixed frame time per frame and never sleeps.

#include <string>

namespace Engine {

enum class ClockMode { Real, Manual };

struct RunnerOptions {
    ClockMode clock = ClockMode::Real;
    // Seconds per frame of the manual clock.
    double frameTime = 1.0 / 60.0;
    // Scene loaded in the first frame, after the start-up hooks (none when empty).
    std::string firstScene;
};

class Runner {
public:
    explicit Runner(RunnerOptions options = {});
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // One frame.
    void Step();
    // Up to n frames, fewer when quit is asked; answers frames run.
    int RunFrames(int n);
    // Until quit is asked (or maxFrames when not negative); answers frames run.
    int RunUntilQuit(int maxFrames = -1);
    // Manual clock: real time that passes before the next frame (the frame sees it in its
    // delta). Ignored for the real clock.
    void AdvanceClock(double seconds);
    // Seconds on this runner's clock since it was made.
    double ClockSeconds() const;
    // Delivers quit (when not yet), then destroys every scene object with its hooks.
    void Shutdown();
    // While held, a real clock does not sleep out each frame's slot of the target frame rate:
    // the next frame starts as soon as a worker posts to the main thread, or after a rest of at
    // most a millisecond (a start-up that spans several frames should not wait out each slot).
    void HoldFrameCap(bool held) { frameCapHeld_ = held; }

    const RunnerOptions& Options() const { return options_; }

private:
    RunnerOptions options_;
    double manualNow_ = 0.0;
    double realStart_ = 0.0;
    double lastFrame_ = 0.0;
    bool firstFrame_ = true;
    bool shutDown_ = false;
    bool frameCapHeld_ = false;
};

}  // namespace Engine
