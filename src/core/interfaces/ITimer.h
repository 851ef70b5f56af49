#pragma once
// The frame timer: waits that answer promises. A wait may be started from any thread; it starts
// in the timer's next per-frame step. No wait is ever rejected.

#include <functional>

#include "core/IModule.h"
#include "platform/engine/Event.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

class ITimer : public virtual IModule {
public:
    // Raised once per frame.
    virtual Engine::Event<>& OnUpdate() = 0;
    // After that many seconds of game time (scaled by the time scale).
    virtual Promises::IPromisePtr<> WaitFor(float seconds) = 0;
    // After that many seconds of real time.
    virtual Promises::IPromisePtr<> WaitForUnscaled(float seconds) = 0;
    // At the end of the frame in which the wait started.
    virtual Promises::IPromisePtr<> WaitForNextFrame() = 0;
    // At the first test of the condition that holds: when the wait starts, then once a frame.
    virtual Promises::IPromisePtr<> WaitUntil(std::function<bool()> condition) = 0;
    // The callback receives progress from 0 towards 1 once per frame, then 1; resolved after it.
    virtual Promises::IPromisePtr<> Evaluate(float duration, std::function<void(float)> callback) = 0;
    // Stops the running wait behind the promise; false when it is none of them.
    virtual bool Cancel(const Promises::IPromisePtr<>& promise) = 0;
    // Resolved on the main thread, in the timer's step.
    virtual Promises::IPromisePtr<> WaitForMainThread() = 0;
};

}  // namespace Brevanto::Core
