#include "platform/engine/Runner.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/engine/MainThread.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StartupHooks.h"
#include "platform/engine/WorldState.h"

namespace Engine {

using Detail::TheWorld;

namespace {
// A held frame cap still lets the main thread rest this long between frames; a worker's post
// ends the rest at once.
constexpr double HELD_FRAME_WAIT_SECONDS = 0.001;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Runner::Runner(RunnerOptions options) : options_(std::move(options)) {
    if (options_.frameTime <= 0.0) options_.frameTime = 1.0 / 60.0;
    MainThread::BindToCurrentThread();
    realStart_ = SteadySeconds();
    lastFrame_ = 0.0;
    TheWorld().clockOwner = this;
}

Runner::~Runner() {
    auto& w = TheWorld();
    if (w.clockOwner == this) w.clockOwner = nullptr;
}

double Runner::ClockSeconds() const {
    return options_.clock == ClockMode::Manual ? manualNow_ : SteadySeconds() - realStart_;
}

void Runner::AdvanceClock(double seconds) {
    if (options_.clock == ClockMode::Manual && seconds > 0.0) manualNow_ += seconds;
}

void Runner::Step() {
    auto& w = TheWorld();
    w.clockOwner = this;
    const double frameStart = SteadySeconds();
    double delta;
    if (options_.clock == ClockMode::Manual) {
        manualNow_ += options_.frameTime;
        delta = manualNow_ - lastFrame_;
        lastFrame_ = manualNow_;
    } else {
        double now = ClockSeconds();
        delta = firstFrame_ ? 0.0 : now - lastFrame_;
        lastFrame_ = now;
    }
    if (firstFrame_) {
        firstFrame_ = false;
        if (!StartupHooks::HaveRun()) StartupHooks::RunAll();
        if (!options_.firstScene.empty()) SceneManager::LoadScene(options_.firstScene);
    }
    w.RunFrame(delta);
    if (w.quitRequested && !w.quitDelivered) w.DeliverQuit();

    if (options_.clock == ClockMode::Real) {
        int target = w.time.targetFrameRate;
        if (target > 0) {
            double until = frameStart + 1.0 / target;
            double wait = until - SteadySeconds();
            if (frameCapHeld_) {
                // A scene load that moves on each frame needs nobody else: its frames run at once.
                if (!w.SceneOpsAdvance()) MainThread::WaitForPost(std::min(wait, HELD_FRAME_WAIT_SECONDS));
            } else if (wait > 0.0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
        }
    }
}

int Runner::RunFrames(int n) {
    int ran = 0;
    while (ran < n && !TheWorld().quitDelivered) {
        Step();
        ++ran;
    }
    return ran;
}

int Runner::RunUntilQuit(int maxFrames) {
    int ran = 0;
    while (!TheWorld().quitDelivered && (maxFrames < 0 || ran < maxFrames)) {
        Step();
        ++ran;
    }
    return ran;
}

void Runner::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    auto& w = TheWorld();
    w.DeliverQuit();
    w.DestroyAllScenes();
    MainThread::Drain();
}

}  // namespace Engine
