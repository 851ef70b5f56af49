#include "promise/Dispatcher.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "promise/PromiseCore.h"

namespace Brevanto::Promises {

namespace {

// Main thread only: the component, null until the start-up hook made it.
Engine::WeakHandle<Dispatcher>& Instance() {
    static Engine::WeakHandle<Dispatcher> instance;
    return instance;
}

// The few worker threads behind RunAsync, started on first use and kept to the end of the
// process (never destroyed, so no thread outlives the data it waits on).
class WorkerPool {
public:
    static WorkerPool& Get() {
        static WorkerPool* pool = new WorkerPool;
        return *pool;
    }

    void Post(std::function<void()> work) {
        {
            std::lock_guard guard(lock_);
            work_.push_back(std::move(work));
        }
        wake_.notify_one();
    }

private:
    static constexpr int kThreads = 2;

    WorkerPool() {
        for (int i = 0; i < kThreads; ++i) std::thread([this] { Loop(); }).detach();
    }

    void Loop() {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock guard(lock_);
                wake_.wait(guard, [this] { return !work_.empty(); });
                work = std::move(work_.front());
                work_.pop_front();
            }
            try {
                work();
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
        }
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> work_;
};

}  // namespace

DispatchQueue& Dispatcher::Queue() {
    static DispatchQueue* queue = new DispatchQueue;
    return *queue;
}

void Dispatcher::RunOnMainThread(Action action) {
    Queue().Enqueue(std::move(action));
}

bool Dispatcher::IsOnMainThread() {
    // The thread test comes first: the component handle is only ever read on the main thread.
    if (!Queue().IsConsumerThread()) return false;
    return Instance().Get() != nullptr;
}

void Dispatcher::RunAsync(std::function<void()> action) {
    if (!action) return;
    WorkerPool::Get().Post(std::move(action));
}

void Dispatcher::RunAsync(std::function<void(const std::any&)> action, std::any state) {
    if (!action) return;
    WorkerPool::Get().Post([action = std::move(action), state = std::move(state)] { action(state); });
}

void Dispatcher::Update() {
    Process();
}

void Dispatcher::Initialize() {
    if (Instance().Get() != nullptr) return;
    Engine::GameObject* object = Engine::GameObject::Create("Dispatcher");
    Dispatcher* dispatcher = object->AddComponent<Dispatcher>();
    Instance() = Engine::WeakHandle<Dispatcher>(dispatcher);
    Engine::DontDestroyOnLoad(object);
}

void Dispatcher::Process() {
    Queue().Drain();
}

namespace Detail {

bool IsOnMainThread() {
    return Dispatcher::IsOnMainThread();
}

void RunOnMainThread(MainThreadAction action) {
    Dispatcher::RunOnMainThread(std::move(action));
}

}  // namespace Detail

}  // namespace Brevanto::Promises
