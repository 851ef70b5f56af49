#include "services/timer/ActionQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Brevanto::FrameTimer {
namespace {

TEST(ActionQueue, RunsInOrderSkipsEmptyActionsAndRunsActionsQueuedDuringTheDrain) {
    ActionQueue queue;
    std::vector<int> ran;
    queue.Enqueue([&] {
        ran.push_back(1);
        queue.Enqueue([&] { ran.push_back(3); });  // same drain
    });
    queue.Enqueue(nullptr);
    queue.Enqueue([&] { ran.push_back(2); });
    EXPECT_EQ(queue.Drain(), 3);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.Count(), 0);
}

TEST(ActionQueue, AThrowingActionLeavesTheRestForTheNextDrain) {
    ActionQueue queue;
    std::vector<int> ran;
    queue.Enqueue([&] { ran.push_back(1); });
    queue.Enqueue([] { throw std::runtime_error("boom"); });
    queue.Enqueue([&] { ran.push_back(2); });
    EXPECT_THROW(queue.Drain(), std::runtime_error);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(queue.Count(), 1);
    // The lock was let go: another thread can queue.
    std::thread([&] { queue.Enqueue([&] { ran.push_back(3); }); }).join();
    EXPECT_EQ(queue.Drain(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(ActionQueue, WorkersQueueWhileTheMainThreadDrains) {
    ActionQueue queue;
    constexpr int WORKERS = 4;
    constexpr int EACH = 500;
    std::atomic<int> started{0};
    int ran = 0;  // only the draining thread touches it
    std::vector<std::thread> workers;
    for (int w = 0; w < WORKERS; ++w) {
        workers.emplace_back([&] {
            started.fetch_add(1);
            for (int i = 0; i < EACH; ++i) queue.Enqueue([&] { ++ran; });
        });
    }
    int drained = 0;
    while (started.load() < WORKERS || drained < WORKERS * EACH) drained += queue.Drain();
    for (auto& t : workers) t.join();
    drained += queue.Drain();
    EXPECT_EQ(drained, WORKERS * EACH);
    EXPECT_EQ(ran, WORKERS * EACH);
}

}  // namespace
}  // namespace Brevanto::FrameTimer
