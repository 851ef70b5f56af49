#pragma once
// The queue behind the dispatcher: producers on any thread append under a dedicated lock; the
// consumer (the main thread, once per frame) swaps the two lists and runs the filled one outside
// the lock. Both lists are reused for ever, so once they have grown to the largest batch nothing
// is allocated to queue or drain. Kept apart from the scene component so it can be tested alone.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "promise/SmallFunction.h"

namespace Brevanto::Promises {

class DispatchQueue {
public:
    using Action = SmallFunction<void(), 56>;

    static constexpr std::size_t kInitialRoom = 8;

    DispatchQueue();
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    // Any thread. Never runs the action at once; an empty action is ignored.
    void Enqueue(Action action);

    // Consumer thread. The first call records the calling thread as the consumer. Runs every
    // action queued before the swap, in the order their producers took the lock; an action that
    // throws is logged and the rest still run. Actions queued while draining wait for the next
    // drain. With nothing queued it takes no lock. Answers how many actions ran.
    int Drain();

    // True on the thread that made the first drain; false everywhere before it.
    bool IsConsumerThread() const;

    bool HasQueued() const { return queued_.load(std::memory_order_acquire); }

private:
    std::mutex lock_;
    std::atomic<bool> queued_{false};
    std::vector<Action> lists_[2];
    std::vector<Action>* backlog_;
    std::vector<Action>* actions_;
    std::atomic<std::thread::id> consumer_{};
    bool draining_ = false;
};

}  // namespace Brevanto::Promises
