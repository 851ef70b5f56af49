// The load workers share each job with the calling thread: every worker a job asks for takes part
// in it, the job's first included (that is when its workers are started). A second caller does
// its job alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/LoadWorkers.h"

namespace {

using Engine::Assets::Detail::LoadWorkers;

// A job whose calls each wait until `together` calls are running at once (or a few seconds
// have passed, so a job some threads stay out of ends, slowly, instead of hanging).
struct Rendezvous {
    explicit Rendezvous(std::size_t size) : together(size) {}

    void Call(std::size_t i) {
        std::unique_lock<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
        calls.push_back(i);
        ++inside;
        peak = std::max(peak, inside);
        if (inside >= together) all.notify_all();
        all.wait_for(lock, std::chrono::seconds(3), [&] { return peak >= together; });
        --inside;
    }

    const std::size_t together;
    std::mutex mutex;
    std::condition_variable all;
    std::set<std::thread::id> threads;
    std::vector<std::size_t> calls;
    std::size_t inside = 0;
    std::size_t peak = 0;
};

struct JobCase {
    std::size_t helpers;  // workers the job asks for
    std::size_t count;    // calls in the job
};

TEST(LoadWorkersTest, EveryWorkerAJobAsksForTakesPartInIt) {
    // Each job asks for at least as many workers as the one before: the first starts them, the
    // second starts more, the third only reuses them.
    const JobCase cases[] = {{3, 4}, {5, 12}, {5, 6}, {2, 3}};
    auto* workers = new LoadWorkers();  // like the shared one, it lives as long as its threads
    std::size_t started = 0;
    for (const JobCase& c : cases) {
        SCOPED_TRACE("helpers " + std::to_string(c.helpers) + ", calls " + std::to_string(c.count));
        Rendezvous job(c.helpers + 1);
        workers->Run(c.count, c.helpers, [&](std::size_t i) { job.Call(i); });
        EXPECT_EQ(job.peak, c.helpers + 1) << "every worker and the caller run at once";
        EXPECT_EQ(job.threads.size(), c.helpers + 1);
        std::vector<std::size_t> calls = job.calls;
        std::sort(calls.begin(), calls.end());
        ASSERT_EQ(calls.size(), c.count) << "each call once";
        for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(calls[i], i);
        started = std::max(started, c.helpers);
        EXPECT_EQ(workers->Threads(), started) << "workers are kept for later jobs";
    }
}

TEST(LoadWorkersTest, AJobAskedForWhileAnotherRunsIsDoneByItsCallerWithoutWaiting) {
    auto* workers = new LoadWorkers();
    std::mutex mutex;
    std::condition_variable changed;
    bool firstInside = false;
    bool secondDone = false;
    std::thread first([&] {
        workers->Run(3, 2, [&](std::size_t) {
            std::unique_lock<std::mutex> lock(mutex);
            firstInside = true;
            changed.notify_all();
            // Held until the second job has ended: it must not wait for this one.
            changed.wait_for(lock, std::chrono::seconds(5), [&] { return secondDone; });
        });
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return firstInside; }));
    }
    std::set<std::thread::id> threads;
    std::vector<std::size_t> calls;
    workers->Run(4, 3, [&](std::size_t i) {
        threads.insert(std::this_thread::get_id());
        calls.push_back(i);
    });
    {
        std::lock_guard<std::mutex> lock(mutex);
        secondDone = true;
    }
    changed.notify_all();
    first.join();
    EXPECT_EQ(calls, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(threads, (std::set<std::thread::id>{std::this_thread::get_id()}));
}

}  // namespace
