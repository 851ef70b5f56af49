#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "core/BasePooled.h"
#include "core/Pool.h"
#include "core/SimplePool.h"

namespace Brevanto::Core::Pooling {
namespace {

// Fails the test when two threads hold it at once.
class Ticket : public BasePooled {
public:
    void Claim() { EXPECT_FALSE(held_.exchange(true)) << "item handed to two takers"; }
    void Release() { held_.store(false); }
    void Dispose() override {}

private:
    std::atomic<bool> held_{false};
};

constexpr int THREADS = 8;
constexpr int ROUNDS = 2000;

template <class TakeFn>
void Hammer(TakeFn take) {
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([&take] {
            for (int round = 0; round < ROUNDS; ++round) {
                Ticket* ticket = take();
                ASSERT_NE(ticket, nullptr);
                ticket->Claim();
                ticket->Release();
                ticket->ReturnToPool();
            }
        });
    }
    for (auto& worker : workers) worker.join();
}

TEST(PoolConcurrency, TakeAndReturnFromManyThreads) {
    std::atomic<int> created{0};
    Pool pool([&] {
        created.fetch_add(1);
        return std::make_unique<Ticket>();
    });
    pool.WarmUp(2);
    Hammer([&] { return pool.Take<Ticket>(); });
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(pool.FreeCount(), created.load());
    EXPECT_LE(created.load(), THREADS + 2);
}

TEST(PoolConcurrency, SimplePoolFromManyThreads) {
    std::atomic<int> returns{0};
    SimplePool<Ticket> pool([] { return std::make_unique<Ticket>(); });
    auto subscription = pool.OnItemReturnedToPool.Subscribe([&](Ticket&) { returns.fetch_add(1); });
    Hammer([&] { return pool.Take(); });
    EXPECT_EQ(pool.ActiveCount(), 0);
    // One event per return plus one per item made.
    EXPECT_EQ(returns.load(), THREADS * ROUNDS + pool.FreeCount());
}

TEST(PoolConcurrency, RegistryFromManyThreads) {
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([] {
            for (int i = 0; i < 50; ++i) {
                auto pool = Pool::Create([] { return std::make_unique<Ticket>(); });
                pool->Take()->ReturnToPool();
                (void)Pool::PoolsCount();
            }
        });
    }
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(Pool::PoolsCount(), THREADS * 50);
    Pool::DisposeAllPools();
    EXPECT_EQ(Pool::PoolsCount(), 0);
}

}  // namespace
}  // namespace Brevanto::Core::Pooling
