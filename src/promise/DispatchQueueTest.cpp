#include "promise/DispatchQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/support/LogCapture.h"

namespace Brevanto::Promises {
namespace {

TEST(DispatchQueue, QueuedActionsWaitForTheNextDrainAndRunInOrder) {
    DispatchQueue queue;
    std::string order;
    queue.Enqueue([&] { order += "a"; });
    queue.Enqueue([&] { order += "b"; });
    EXPECT_EQ(order, "");
    EXPECT_EQ(queue.Drain(), 2);
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(queue.Drain(), 0);
    EXPECT_EQ(order, "ab");
}

TEST(DispatchQueue, ActionQueuedDuringADrainRunsInTheNextOne) {
    DispatchQueue queue;
    std::string order;
    queue.Enqueue([&] {
        order += "first ";
        queue.Enqueue([&] { order += "second "; });
    });
    queue.Drain();
    EXPECT_EQ(order, "first ");
    EXPECT_TRUE(queue.HasQueued());
    queue.Drain();
    EXPECT_EQ(order, "first second ");
}

TEST(DispatchQueue, ThrowingActionIsLoggedAndTheRestOfTheDrainRuns) {
    ::Test::LogCapture log;
    DispatchQueue queue;
    std::string order;
    queue.Enqueue([&] { order += "a"; });
    queue.Enqueue([] { throw std::runtime_error("action failed"); });
    queue.Enqueue([&] { order += "c"; });
    EXPECT_EQ(queue.Drain(), 3);
    EXPECT_EQ(order, "ac");
    EXPECT_EQ(log.Lines(Engine::Log::Level::Exception), std::vector<std::string>{"action failed"});
    // The list that ran is empty again: nothing runs twice.
    queue.Enqueue([&] { order += "d"; });
    queue.Drain();
    EXPECT_EQ(order, "acd");
}

TEST(DispatchQueue, FirstDrainRecordsTheConsumerThread) {
    DispatchQueue queue;
    EXPECT_FALSE(queue.IsConsumerThread());
    queue.Drain();  // nothing queued: still records the thread
    EXPECT_TRUE(queue.IsConsumerThread());
}

TEST(DispatchQueue, EmptyActionIsIgnored) {
    DispatchQueue queue;
    queue.Enqueue(nullptr);
    EXPECT_FALSE(queue.HasQueued());
    EXPECT_EQ(queue.Drain(), 0);
}

TEST(DispatchQueue, ActionsAreReleasedWhenTheDrainEnds) {
    DispatchQueue queue;
    auto token = std::make_shared<int>(1);
    queue.Enqueue([token] {});
    EXPECT_EQ(token.use_count(), 2);
    queue.Drain();
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
}  // namespace Brevanto::Promises
