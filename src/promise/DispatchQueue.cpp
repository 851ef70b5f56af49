#include "promise/DispatchQueue.h"

#include <exception>

#include "platform/log/Log.h"

namespace Brevanto::Promises {

DispatchQueue::DispatchQueue() : backlog_(&lists_[0]), actions_(&lists_[1]) {
    lists_[0].reserve(kInitialRoom);
    lists_[1].reserve(kInitialRoom);
}

void DispatchQueue::Enqueue(Action action) {
    if (!action) return;
    std::lock_guard guard(lock_);
    backlog_->push_back(std::move(action));
    queued_.store(true, std::memory_order_release);
}

int DispatchQueue::Drain() {
    const std::thread::id self = std::this_thread::get_id();
    if (consumer_.load(std::memory_order_acquire) == std::thread::id{}) {
        consumer_.store(self, std::memory_order_release);
    }
    // A drain started from inside a running action would run the list it is walking.
    if (draining_) return 0;
    if (!queued_.load(std::memory_order_acquire)) return 0;
    {
        std::lock_guard guard(lock_);
        std::swap(backlog_, actions_);
        queued_.store(false, std::memory_order_release);
    }
    draining_ = true;
    int ran = 0;
    for (Action& action : *actions_) {
        try {
            action();
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
        ++ran;
    }
    // Emptied before it serves as the backlog again; the room stays.
    actions_->clear();
    draining_ = false;
    return ran;
}

bool DispatchQueue::IsConsumerThread() const {
    return consumer_.load(std::memory_order_acquire) == std::this_thread::get_id();
}

}  // namespace Brevanto::Promises
