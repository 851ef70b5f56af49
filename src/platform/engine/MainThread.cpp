#include "platform/engine/MainThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"

namespace Engine::MainThread {
namespace {

struct Queue {
    std::mutex lock;
    std::vector<std::function<void()>> pending;
    std::condition_variable posted;
};

// Never destroyed: threads of the process may still post while it exits (a worker that outlives
// main), and a queue torn down by the static destructors would be used after its end.
Queue& GetQueue() {
    static Queue* queue = new Queue();
    return *queue;
}

// Read on every checked call, so a load without a lock. Set during static initialisation,
// which runs on the thread that starts the process.
std::atomic<std::thread::id>& BoundThread() {
    static std::atomic<std::thread::id> bound{std::this_thread::get_id()};
    return bound;
}
[[maybe_unused]] const bool boundAtStart = (BoundThread(), true);

}  // namespace

void BindToCurrentThread() {
    BoundThread().store(std::this_thread::get_id(), std::memory_order_release);
}

bool IsMainThread() {
    return BoundThread().load(std::memory_order_acquire) == std::this_thread::get_id();
}

void Check(const char* what, const char* file, int line) {
    if (IsMainThread()) return;
    const std::string message = std::string(what) + " used off the main thread";
    Debug::Fail(message.c_str(), file, line);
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
