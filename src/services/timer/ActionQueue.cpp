#include "services/timer/ActionQueue.h"

#include <utility>

namespace Brevanto::FrameTimer {

void ActionQueue::Enqueue(Action action) {
    std::lock_guard guard(lock_);
    actions_.push_back(std::move(action));
}

int ActionQueue::Drain() {
    std::lock_guard guard(lock_);
    int ran = 0;
    while (!actions_.empty()) {
        Action action = std::move(actions_.front());
        actions_.pop_front();
        if (!action) continue;
        action();
        ++ran;
    }
    return ran;
}

int ActionQueue::Count() const {
    std::lock_guard guard(lock_);
    return static_cast<int>(actions_.size());
}

}  // namespace Brevanto::FrameTimer
