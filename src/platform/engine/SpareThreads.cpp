#include "platform/engine/SpareThreads.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace Engine::SpareThreads {
namespace {

// What one spare waits for.
struct Slot {
    std::mutex mutex;
    std::condition_variable given;
    std::function<void()> body;
    bool hasBody = false;
};

struct Spare {
    std::thread thread;
    std::shared_ptr<Slot> slot;
};

struct Pool {
    std::mutex mutex;
    std::vector<Spare> waiting;
};

// Never destroyed: spares nobody took still wait in it while the process ends.
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

void Wait(const std::shared_ptr<Slot>& slot) {
    std::function<void()> body;
    {
        std::unique_lock lock(slot->mutex);
        slot->given.wait(lock, [&] { return slot->hasBody; });
        body = std::move(slot->body);
    }
    body();
}

}  // namespace

void Reserve(std::size_t count) {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.mutex);
    if (pool.waiting.size() >= count) return;
    pool.waiting.reserve(count);
    while (pool.waiting.size() < count) {
        auto slot = std::make_shared<Slot>();
        try {
            std::thread thread([slot] { Wait(slot); });
            pool.waiting.push_back(Spare{std::move(thread), std::move(slot)});
        } catch (const std::system_error&) {
            return;
        }
    }
}

std::thread Run(std::function<void()> body) {
    Pool& pool = ThePool();
    Spare spare;
    {
        std::lock_guard guard(pool.mutex);
        if (pool.waiting.empty()) return std::thread(std::move(body));
        spare = std::move(pool.waiting.back());
        pool.waiting.pop_back();
    }
    {
        std::lock_guard guard(spare.slot->mutex);
        spare.slot->body = std::move(body);
        spare.slot->hasBody = true;
    }
    spare.slot->given.notify_one();
    return std::move(spare.thread);
}

std::size_t Waiting() {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.mutex);
    return pool.waiting.size();
}

}  // namespace Engine::SpareThreads
