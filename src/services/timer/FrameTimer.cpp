#include "services/timer/FrameTimer.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace Brevanto::FrameTimer {

FrameTimer::FrameTimer() {
    activeRoutines_.reserve(64);
    // The event starts with one empty handler, so raising it never finds it empty.
    onUpdate_.Subscribe([] {}).Release();
}

Promises::IPromisePtr<> FrameTimer::WaitFor(float seconds) {
    PromisePtr promise = Promises::Promise<>::Create();
    return StartNew(WaitForRoutine(seconds, promise), promise);
}

Promises::IPromisePtr<> FrameTimer::WaitForUnscaled(float seconds) {
    PromisePtr promise = Promises::Promise<>::Create();
    return StartNew(WaitForUnscaledRoutine(seconds, promise), promise);
}

Promises::IPromisePtr<> FrameTimer::WaitForNextFrame() {
    PromisePtr promise = Promises::Promise<>::Create();
    return StartNew(WaitForNextFrameRoutine(promise), promise);
}

Promises::IPromisePtr<> FrameTimer::WaitUntil(std::function<bool()> condition) {
    PromisePtr promise = Promises::Promise<>::Create();
    return StartNew(WaitUntilRoutine(std::move(condition), promise), promise);
}

Promises::IPromisePtr<> FrameTimer::Evaluate(float duration, std::function<void(float)> callback) {
    PromisePtr promise = Promises::Promise<>::Create();
    return StartNew(EvaluateRoutine(duration, std::move(callback), promise), promise);
}

bool FrameTimer::Cancel(const Promises::IPromisePtr<>& promise) {
    if (!promise) return false;
    const auto it = activeRoutines_.find(promise->Id());
    if (it == activeRoutines_.end()) return false;
    const Engine::RoutineHandle handle = it->second;
    activeRoutines_.erase(it);
    EnqueueForMainThread([this, handle] { StopRoutine(handle); });
    return true;
}

Promises::IPromisePtr<> FrameTimer::WaitForMainThread() {
    PromisePtr promise = Promises::Promise<>::Create();
    EnqueueForMainThread([promise] { promise->Resolve(); });
    return promise;
}

FrameTimer::PromisePtr FrameTimer::StartNew(Engine::Routine routine, PromisePtr promise) {
    // Routines are move-only and queued actions are copyable: the action shares the routine.
    auto held = std::make_shared<Engine::Routine>(std::move(routine));
    const std::int32_t id = promise->Id();
    EnqueueForMainThread([this, held, id] {
        starting_ = true;
        startingId_ = id;
        startingEnded_ = false;
        const Engine::RoutineHandle handle = StartRoutine(std::move(*held));
        const bool ended = startingEnded_;
        starting_ = false;
        // A wait that ended in its first step (a condition that already held) is not running.
        if (!ended && handle) activeRoutines_[id] = handle;
    });
    return promise;
}

void FrameTimer::EnqueueForMainThread(ActionQueue::Action action) {
    actionQueue_.Enqueue(std::move(action));
}

void FrameTimer::Tick() {
    onUpdate_.Raise();
    actionQueue_.Drain();
}

void FrameTimer::Forget(std::int32_t id) {
    activeRoutines_.erase(id);
    if (starting_ && startingId_ == id) startingEnded_ = true;
}

void FrameTimer::Finish(const PromisePtr& promise) {
    Forget(promise->Id());
    promise->Resolve();
}

void FrameTimer::Fail(const PromisePtr& promise, std::exception_ptr error) {
    Forget(promise->Id());
    Engine::Log::Exception(error);
    promise->Reject(std::move(error));
}

Engine::Routine FrameTimer::WaitForRoutine(float seconds, PromisePtr promise) {
    co_await Engine::WaitForSeconds(seconds);
    Finish(promise);
}

Engine::Routine FrameTimer::WaitForUnscaledRoutine(float seconds, PromisePtr promise) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    Finish(promise);
}

Engine::Routine FrameTimer::WaitForNextFrameRoutine(PromisePtr promise) {
    co_await Engine::WaitForEndOfFrame{};
    Finish(promise);
}

Engine::Routine FrameTimer::WaitUntilRoutine(std::function<bool()> condition, PromisePtr promise) {
    for (;;) {
        bool holds = false;
        std::exception_ptr error;
        try {
            if (!condition) throw std::invalid_argument("WaitUntil needs a condition");
            holds = condition();
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            Fail(promise, error);
            co_return;
        }
        if (holds) {
            Finish(promise);
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

Engine::Routine FrameTimer::EvaluateRoutine(float duration, std::function<void(float)> callback,
                                            PromisePtr promise) {
    float time = 0.0f;
    bool first = true;
    for (;;) {
        bool done = false;
        std::exception_ptr error;
        try {
            if (!callback) throw std::invalid_argument("Evaluate needs a callback");
            if (first) {
                first = false;
                callback(0.0f);
            } else if (!(time <= 1.0f)) {  // past 1, or not a number (duration 0)
                callback(1.0f);
                done = true;
            } else {
                callback(time);
            }
            if (!done) time += Engine::Time::DeltaTime() / duration;
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            Fail(promise, error);
            co_return;
        }
        if (done) {
            Finish(promise);
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

}  // namespace Brevanto::FrameTimer
