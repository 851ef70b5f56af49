#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "promise/Dispatcher.h"
#include "promise/Promise.h"
#include "promise/PromiseStartup.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace Brevanto::Promises {
namespace {

using Engine::Log::Level;

std::exception_ptr Error(const std::string& text) {
    return std::make_exception_ptr(std::runtime_error(text));
}

template <class F>
void OnWorker(F&& work) {
    std::thread worker(std::forward<F>(work));
    worker.join();
}

class MainThreadSettlement : public ::testing::Test {
protected:
    MainThreadSettlement() {
        RegisterPromiseStartupHooks();
        frames.Step();  // the dispatcher runs and knows the main thread
    }
    ~MainThreadSettlement() override { frames.Step(2); }
    ::Test::FrameDriver frames;
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(MainThreadSettlement, WorkerRejectionRunsTheCallbacksOnTheMainThreadInTheNextDrain) {
    auto p = Promise<>::Create();
    auto error = Error("from worker");
    std::thread::id ranOn;
    std::exception_ptr seen;
    p->Catch([&](const std::exception_ptr& e) {
        ranOn = std::this_thread::get_id();
        seen = e;
    });
    PromiseState afterCall = PromiseState::Resolved;
    OnWorker([&] {
        EXPECT_FALSE(Dispatcher::IsOnMainThread());
        p->Reject(error, true);
        afterCall = p->CurrentState();
    });
    EXPECT_EQ(afterCall, PromiseState::Pending);
    EXPECT_EQ(seen, nullptr);
    frames.Step();
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(seen, error);
}

TEST_F(MainThreadSettlement, WorkerResolutionCarriesTheValueToTheMainThread) {
    auto p = Promise<std::string>::Create();
    std::string value;
    std::thread::id ranOn;
    p->Done([&](const std::string& v) {
        value = v;
        ranOn = std::this_thread::get_id();
    });
    OnWorker([p] { p->Resolve("answer", true); });
    EXPECT_EQ(p->CurrentState(), PromiseState::Pending);
    frames.Step();
    EXPECT_EQ(value, "answer");
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(MainThreadSettlement, SecondSettlementFromAWorkerIsReportedWhereEachKindTestsTheState) {
    ::Test::LogCapture log;
    auto plain = Promise<>::Create();
    auto valued = Promise<int>::Create();
    plain->Resolve();
    valued->Resolve(1);
    OnWorker([&] {
        plain->Reject(Error("late"), true);  // tested at once, on the worker
        valued->Resolve(2, true);            // handed over whole, tested on the main thread
    });
    EXPECT_EQ(log.Lines(Level::Error),
              std::vector<std::string>{"Trying to reject promise with state: Resolved"});
    frames.Step();
    EXPECT_EQ(log.Lines(Level::Error),
              (std::vector<std::string>{"Trying to reject promise with state: Resolved",
                                        "Trying to relolve promise with state: Resolved"}));
}

TEST_F(MainThreadSettlement, ActionsFromTwoThreadsRunInTheOrderTheyWereQueued) {
    std::vector<std::string> order;
    std::mutex lock;
    std::condition_variable turn;
    int step = 0;
    auto waitFor = [&](int n) {
        std::unique_lock guard(lock);
        turn.wait(guard, [&] { return step == n; });
    };
    auto advance = [&] {
        std::lock_guard guard(lock);
        ++step;
        turn.notify_all();
    };
    std::thread a([&] {
        Dispatcher::RunOnMainThread([&] { order.push_back("a1"); });
        advance();
        waitFor(2);
        Dispatcher::RunOnMainThread([&] { order.push_back("a2"); });
        advance();
    });
    std::thread b([&] {
        waitFor(1);
        Dispatcher::RunOnMainThread([&] { order.push_back("b1"); });
        advance();
    });
    a.join();
    b.join();
    EXPECT_TRUE(order.empty());
    frames.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST_F(MainThreadSettlement, WorkersSettlingManyPromisesAtOnce) {
    constexpr int kWorkers = 4;
    constexpr int kEach = 200;
    std::vector<PromisePtr<int>> promises;
    int sum = 0;
    for (int i = 0; i < kWorkers * kEach; ++i) {
        promises.push_back(Promise<int>::Create());
        promises.back()->Done([&sum](int v) { sum += v; });
    }
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i) {
                // Each worker holds its own handle and lets go of it right after queueing.
                PromisePtr<int> mine = promises[w * kEach + i];
                mine->Resolve(1, true);
            }
            finished.fetch_add(1);
        });
    }
    while (finished.load() < kWorkers) frames.Step();
    for (auto& t : workers) t.join();
    frames.Step();
    EXPECT_EQ(sum, kWorkers * kEach);
}

TEST_F(MainThreadSettlement, LastHolderOnAWorkerWhileTheMainThreadWalks) {
    // The main thread settles through a handle it lets go of inside a callback, while a worker
    // drops the other one: recycling must wait for the walk, wherever it happens.
    for (int round = 0; round < 200; ++round) {
        PromisePtr<> mainHandle = Promise<>::Create();
        PromisePtr<> workerHandle = mainHandle;
        std::atomic<bool> go{false};
        int ran = 0;
        mainHandle->Done([&] {
            mainHandle = nullptr;
            go.store(true);
            ++ran;
        });
        mainHandle->Done([&] { ++ran; });
        std::thread worker([&] {
            while (!go.load()) std::this_thread::yield();
            workerHandle = nullptr;
        });
        Promise<>* raw = mainHandle.Get();
        raw->Resolve();
        worker.join();
        EXPECT_EQ(ran, 2);
    }
}

TEST(DispatcherAsync, RunsOnceOnAWorkerThreadWithItsState) {
    std::mutex lock;
    std::condition_variable done;
    std::vector<std::string> seen;
    std::thread::id ranOn;
    Dispatcher::RunAsync(
        [&](const std::any& state) {
            std::lock_guard guard(lock);
            seen.push_back(std::any_cast<std::string>(state));
            ranOn = std::this_thread::get_id();
            done.notify_all();
        },
        std::string("state"));
    std::unique_lock guard(lock);
    done.wait(guard, [&] { return !seen.empty(); });
    EXPECT_EQ(seen, std::vector<std::string>{"state"});
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace Brevanto::Promises
