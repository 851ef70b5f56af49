#include <gtest/gtest.h>

#include <dirent.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "platform/engine/SpareThreads.h"

namespace {

// Threads of this process now.
int ThreadsOfThisProcess() {
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks))
            if (entry->d_name[0] != '.') ++count;
        closedir(tasks);
    }
    return count;
}

TEST(SpareThreadsTest, ATakenSpareRunsItsBodyWithoutANewThreadAndEndsLikeAnyThread) {
    Engine::SpareThreads::Reserve(2);
    ASSERT_GE(Engine::SpareThreads::Waiting(), 2u);
    const std::size_t spares = Engine::SpareThreads::Waiting();
    const int before = ThreadsOfThisProcess();

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> ran{0};
    std::vector<std::thread::id> seen(2);
    std::vector<std::thread> taken;
    for (int i = 0; i < 2; ++i) {
        taken.push_back(Engine::SpareThreads::Run([&, released, i] {
            seen[static_cast<std::size_t>(i)] = std::this_thread::get_id();
            ++ran;
            released.wait();
        }));
    }
    // Both bodies run on threads that were waiting: none was started for them.
    EXPECT_LE(ThreadsOfThisProcess(), before);
    EXPECT_EQ(Engine::SpareThreads::Waiting(), spares - 2);

    release.set_value();
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const std::thread::id id = taken[i].get_id();
        taken[i].join();
        EXPECT_EQ(seen[i], id);
    }
    EXPECT_EQ(ran.load(), 2);
}

TEST(SpareThreadsTest, WithoutSparesANewThreadRunsTheBody) {
    while (Engine::SpareThreads::Waiting() > 0) Engine::SpareThreads::Run([] {}).join();
    bool ran = false;
    std::thread thread = Engine::SpareThreads::Run([&] { ran = true; });
    ASSERT_TRUE(thread.joinable());
    thread.join();
    EXPECT_TRUE(ran);
    EXPECT_EQ(Engine::SpareThreads::Waiting(), 0u);
}

TEST(SpareThreadsTest, ReserveTopsUpToTheCountAndNeverStopsSpares) {
    while (Engine::SpareThreads::Waiting() > 0) Engine::SpareThreads::Run([] {}).join();
    Engine::SpareThreads::Reserve(3);
    EXPECT_EQ(Engine::SpareThreads::Waiting(), 3u);
    Engine::SpareThreads::Reserve(1);
    EXPECT_EQ(Engine::SpareThreads::Waiting(), 3u);
    Engine::SpareThreads::Run([] {}).join();
    Engine::SpareThreads::Reserve(3);
    EXPECT_EQ(Engine::SpareThreads::Waiting(), 3u);
    while (Engine::SpareThreads::Waiting() > 0) Engine::SpareThreads::Run([] {}).join();
}

}  // namespace
