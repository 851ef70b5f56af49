#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "promise/DispatchQueue.h"
#include "promise/Promise.h"

namespace Brevanto::Promises {
namespace {

TEST(DispatchQueueConcurrency, ProducersOnManyThreadsKeepTheirOrderAndEveryActionRunsOnce) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    DispatchQueue queue;
    queue.Drain();  // this thread is the consumer
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> done{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            EXPECT_FALSE(queue.IsConsumerThread());
            for (int i = 0; i < kPerThread; ++i) queue.Enqueue([&seen, t, i] { seen[t].push_back(i); });
            done.fetch_add(1);
        });
    }
    while (done.load() < kThreads) queue.Drain();
    for (auto& p : producers) p.join();
    queue.Drain();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

// Promises are recycled on whichever thread lets go last; the per-kind pool lock must never hand
// one object to two holders.
TEST(PoolConcurrency, ConcurrentCreateAndReleaseNeverShareAnObject) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::mutex lock;
    std::set<IBasePromise*> live;
    std::set<int32_t> liveIds;
    std::atomic<int> clashes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            std::vector<PromisePtr<>> plain;
            std::vector<PromisePtr<std::string>> texts;
            for (int round = 0; round < kRounds; ++round) {
                PromisePtr<> a = Promise<>::Create();
                PromisePtr<std::string> b = Promise<std::string>::Create();
                {
                    std::lock_guard guard(lock);
                    if (!live.insert(a.Get()).second || !live.insert(b.Get()).second) clashes.fetch_add(1);
                    if (!liveIds.insert(a->Id()).second || !liveIds.insert(b->Id()).second)
                        clashes.fetch_add(1);
                }
                a->Then()->Done([] {});
                a->Resolve();
                b->Resolve("x");
                plain.push_back(a);
                texts.push_back(b);
                if (plain.size() > 8) {
                    {
                        std::lock_guard guard(lock);
                        live.erase(plain.front().Get());
                        live.erase(texts.front().Get());
                        liveIds.erase(plain.front()->Id());
                        liveIds.erase(texts.front()->Id());
                    }
                    plain.erase(plain.begin());
                    texts.erase(texts.begin());
                }
            }
            std::lock_guard guard(lock);
            for (auto& p : plain) {
                live.erase(p.Get());
                liveIds.erase(p->Id());
            }
            for (auto& p : texts) {
                live.erase(p.Get());
                liveIds.erase(p->Id());
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(clashes.load(), 0);
}

TEST(PoolConcurrency, PromisesRecycledOnAWorkerReturnToTheSharedPoolWhenItEnds) {
    const std::size_t before = Promise<>::PoolSize();
    std::vector<PromisePtr<>> made;
    for (int i = 0; i < 5; ++i) made.push_back(Promise<>::Create());
    const std::size_t taken = before >= 5 ? 5 : before;
    std::thread worker([moved = std::move(made)]() mutable { moved.clear(); });  // last holder there
    worker.join();
    EXPECT_EQ(Promise<>::PoolSize(), before - taken + 5);
}

}  // namespace
}  // namespace Brevanto::Promises
