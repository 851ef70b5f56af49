#include "platform/engine/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/support/FrameDriver.h"

namespace {

// Workers post while the main thread drains; every action runs once, on the main thread,
// and each worker's actions keep their order.
TEST(MainThreadConcurrencyTest, PostsFromWorkerThreadsRunOnTheMainThreadInOrder) {
    ::Test::FrameDriver driver;
    constexpr int WORKERS = 4;
    constexpr int PER_WORKER = 500;
    const std::thread::id mainId = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(WORKERS);  // touched on the main thread only
    std::atomic<int> offMain{0};
    std::atomic<int> notMainReported{0};
    std::atomic<bool> go{false};

    std::vector<std::thread> workers;
    for (int w = 0; w < WORKERS; ++w) {
        workers.emplace_back([&, w] {
            while (!go.load()) std::this_thread::yield();
            if (Engine::MainThread::IsMainThread()) notMainReported.fetch_add(1);
            for (int i = 0; i < PER_WORKER; ++i)
                Engine::MainThread::Post([&, w, i] {
                    if (std::this_thread::get_id() != mainId) offMain.fetch_add(1);
                    seen[static_cast<std::size_t>(w)].push_back(i);
                });
        });
    }
    go.store(true);
    int total = 0;
    auto count = [&] {
        total = 0;
        for (auto& s : seen) total += static_cast<int>(s.size());
        return total;
    };
    while (count() < WORKERS * PER_WORKER) {
        driver.Step();
        std::this_thread::yield();
    }
    for (auto& t : workers) t.join();
    driver.Step();

    EXPECT_EQ(count(), WORKERS * PER_WORKER);
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(notMainReported.load(), 0);
    for (auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(PER_WORKER));
        for (int i = 0; i < PER_WORKER; ++i) EXPECT_EQ(s[static_cast<std::size_t>(i)], i);
    }
}

}  // namespace
