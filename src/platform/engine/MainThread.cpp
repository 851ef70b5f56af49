#include "platform/engine/MainThread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/log/Log.h"

namespace Engine::MainThread {
namespace {

struct Queue {
    std::mutex lock;
    std::vector<std::function<void()>> pending;
    std::condition_variable posted;
    std::thread::id mainThread = std::this_thread::get_id();
};

Queue& GetQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void BindToCurrentThread() {
    Queue& q = GetQueue();
    std::lock_guard guard(q.lock);
    q.mainThread = std::this_thread::get_id();
}

bool IsMainThread() {
    Queue& q = GetQueue();
    std::lock_guard guard(q.lock);
    return q.mainThread == std::this_thread::get_id();
}

void Post(std::function<void()> action) {
    if (!action) return;
    Queue& q = GetQueue();
    {
        std::lock_guard guard(q.lock);
        q.pending.push_back(std::move(action));
    }
    q.posted.notify_one();
}

int Drain() {
    Queue& q = GetQueue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard guard(q.lock);
        if (q.pending.empty()) return 0;
        batch.swap(q.pending);
    }
    int ran = 0;
    for (auto& action : batch) {
        try {
            action();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        ++ran;
    }
    return ran;
}

bool WaitForPost(double seconds) {
    Queue& q = GetQueue();
    std::unique_lock guard(q.lock);
    if (seconds > 0.0)
        q.posted.wait_for(guard, std::chrono::duration<double>(seconds), [&] { return !q.pending.empty(); });
    return !q.pending.empty();
}

int Pending() {
    Queue& q = GetQueue();
    std::lock_guard guard(q.lock);
    return static_cast<int>(q.pending.size());
}

}  // namespace Engine::MainThread
