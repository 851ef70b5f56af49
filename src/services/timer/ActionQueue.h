#pragma once
// The frame timer's main-thread queue: actions handed in from any thread, run by the main
// thread in its per-frame drain. One re-entrant lock guards the queue and is held for the whole
// drain, so an action the main thread queues while the drain runs is run by the same drain,
// and a worker that queues during a drain waits until it has ended. An action must therefore
// never wait for another thread that is itself queuing.

#include <deque>
#include <functional>
#include <mutex>

namespace Brevanto::FrameTimer {

class ActionQueue {
public:
    using Action = std::function<void()>;

    // Any thread. An empty action is queued and later skipped.
    void Enqueue(Action action);

    // Main thread: runs actions until the queue is empty, counting again before each one. An
    // action that throws ends the drain (the exception reaches the caller) and leaves the
    // actions behind it for the next drain. Answers how many actions ran.
    int Drain();

    // Actions waiting (any thread; waits for a running drain).
    int Count() const;

private:
    mutable std::recursive_mutex lock_;
    std::deque<Action> actions_;
};

}  // namespace Brevanto::FrameTimer
