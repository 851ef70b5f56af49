#pragma once
// FrameTimer: the framework's timer module. Every timed wait, next-frame step, wait for a
// condition and hand-off to the main thread goes through it. A wait only enqueues a start
// action on the calling thread (any thread); the action starts the wait's routine on the
// timer's scene object in the next per-frame step, so waits never touch the scene from a worker.
//
// The per-frame step raises OnUpdate, then drains the main-thread queue under its lock (see
// ActionQueue). A wait ends by resolving its promise; a cancelled wait's promise stays pending.
// A wait whose condition or callback fails (empty, or throwing) is rejected with that failure,
// so no caller waits for ever on a broken wait.

#include <cstdint>
#include <exception>
#include <functional>
#include <unordered_map>

#include "core/BehaviourModule.h"
#include "core/interfaces/ITimer.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "promise/Promise.h"
#include "services/timer/ActionQueue.h"

namespace Brevanto::FrameTimer {

class FrameTimer : public Core::BehaviourModule, public Core::ITimer {
public:
    FrameTimer();

    Engine::Event<>& OnUpdate() override { return onUpdate_; }
    Promises::IPromisePtr<> WaitFor(float seconds) override;
    Promises::IPromisePtr<> WaitForUnscaled(float seconds) override;
    Promises::IPromisePtr<> WaitForNextFrame() override;
    Promises::IPromisePtr<> WaitUntil(std::function<bool()> condition) override;
    Promises::IPromisePtr<> Evaluate(float duration, std::function<void(float)> callback) override;
    // Main thread.
    bool Cancel(const Promises::IPromisePtr<>& promise) override;
    Promises::IPromisePtr<> WaitForMainThread() override;

    // Waits running now (started and not yet ended or cancelled). Main thread.
    int RunningWaitCount() const { return static_cast<int>(activeRoutines_.size()); }

    void Update() override { Tick(); }

private:
    using PromisePtr = Promises::Ref<Promises::Promise<>>;

    PromisePtr StartNew(Engine::Routine routine, PromisePtr promise);
    void EnqueueForMainThread(ActionQueue::Action action);
    void Tick();

    // Every routine body ends through one of these (on the main thread, inside a step).
    void Finish(const PromisePtr& promise);
    void Fail(const PromisePtr& promise, std::exception_ptr error);
    void Forget(std::int32_t id);

    Engine::Routine WaitForRoutine(float seconds, PromisePtr promise);
    Engine::Routine WaitForUnscaledRoutine(float seconds, PromisePtr promise);
    Engine::Routine WaitForNextFrameRoutine(PromisePtr promise);
    Engine::Routine WaitUntilRoutine(std::function<bool()> condition, PromisePtr promise);
    Engine::Routine EvaluateRoutine(float duration, std::function<void(float)> callback, PromisePtr promise);

    std::unordered_map<std::int32_t, Engine::RoutineHandle> activeRoutines_;
    ActionQueue actionQueue_;
    Engine::Event<> onUpdate_;
    // The wait whose start action is running, and whether its routine ended in its first step.
    bool starting_ = false;
    std::int32_t startingId_ = 0;
    bool startingEnded_ = false;
};

}  // namespace Brevanto::FrameTimer
