#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/GameObject.h"
#include "services/timer/ActionQueue.h"
#include "services/timer/FrameTimer.h"
#include "tests/support/FrameDriver.h"

namespace Brevanto::FrameTimer {
namespace {

using Promises::IPromisePtr;
using Promises::PromiseState;

// Workers ask for main-thread hops and timed waits while the main thread runs frames; each
// promise is handed to the main thread, which listens to it, as promises are single-threaded.
TEST(FrameTimerConcurrency, WorkersHopToTheMainThreadAndStartWaits) {
    ::Test::FrameDriver driver(0.05);
    auto* timer = Engine::GameObject::Create("FrameTimer")->AddComponent<FrameTimer>();
    const std::thread::id mainThread = std::this_thread::get_id();

    constexpr int WORKERS = 4;
    constexpr int EACH = 50;
    std::mutex handedLock;
    std::vector<IPromisePtr<>> handed;
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < WORKERS; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < EACH; ++i) {
                IPromisePtr<> promise = (i + w) % 3 == 0   ? timer->WaitFor(0.1f)
                                        : (i + w) % 3 == 1 ? timer->WaitForNextFrame()
                                                           : timer->WaitForMainThread();
                std::lock_guard guard(handedLock);
                handed.push_back(std::move(promise));
            }
            finished.fetch_add(1);
        });
    }

    int resolvedOnMain = 0;
    std::vector<IPromisePtr<>> listening;
    // Frames of an empty scene take microseconds: run them until the workers are done, with a
    // generous bound on real time in case something hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard guard(handedLock);
            for (auto& promise : handed) {
                promise->Done([&] {
                    if (std::this_thread::get_id() == mainThread) ++resolvedOnMain;
                });
                listening.push_back(std::move(promise));
            }
            handed.clear();
        }
        if (finished.load() == WORKERS && resolvedOnMain == WORKERS * EACH) break;
        driver.Step();
    }
    for (auto& t : workers) t.join();
    EXPECT_EQ(resolvedOnMain, WORKERS * EACH);
    for (const auto& promise : listening) EXPECT_EQ(promise->CurrentState(), PromiseState::Resolved);
    EXPECT_EQ(timer->RunningWaitCount(), 0);
}

}  // namespace
}  // namespace Brevanto::FrameTimer
