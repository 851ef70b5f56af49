#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "promise/StatefulEvent.h"

namespace Brevanto::Core {
namespace {

// Each worker adds and removes its own handlers while the main thread keeps raising. Every
// subscription must survive the races: a lost compare-and-swap would drop or revive handlers.
TEST(StatefulEventConcurrency, SubscribersAddedAndRemovedFromManyThreadsAreNeverLost) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 100;
    StatefulEvent<int> event(0);
    std::vector<std::atomic<int>> hits(kThreads);
    std::vector<int> targets(kThreads);
    std::atomic<int> finished{0};

    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            auto handler = ValueHanlder<int>::Bind(&targets[t], [&hits, t](int) { hits[t].fetch_add(1); });
            auto delta = ValueDeltaHadnler<int>::Bind(&targets[t], [](int, int) {});
            for (int round = 0; round < kRounds; ++round) {
                event.AddOnValueChanged(handler);
                event.AddOnValueChangedDelta(delta);
                event.AddOnValueChanged(handler);
                event.RemoveOnValueChanged(handler);
                event.RemoveOnValueChangedDelta(delta);
            }
            // One subscription of this thread remains per round.
            finished.fetch_add(1);
        });
    }
    int raises = 0;
    while (finished.load() < kThreads) {
        event.SetValue(++raises);
    }
    for (auto& w : workers) w.join();

    for (auto& h : hits) h.store(0);
    event.SetValue(-1);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(hits[t].load(), kRounds) << "thread " << t;
}

}  // namespace
}  // namespace Brevanto::Core
