// The desktop install-referrer client answers each fetch once, on its own thread, to the
// handlers subscribed when the answer comes; a handler may remove itself while it runs.

#include "platform/referrer/DesktopInstallReferrerClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Engine::Referrer {
namespace {

// Answers seen by handlers, with the thread they ran on.
struct Seen {
    // Guards answers, which the client's thread fills while the test thread reads.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<ReferrerDetails, std::thread::id>> answers;

    void Add(const ReferrerDetails& details) {
        {
            std::lock_guard lock(mutex);
            answers.emplace_back(details, std::this_thread::get_id());
        }
        changed.notify_all();
    }
    // Waits until at least count answers have come, including those that came before the call. It
    // returns false after ten seconds, so a lost answer fails the test and does not hang it.
    bool WaitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return answers.size() >= count; });
    }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return answers.size();
    }
};

// Sets the delay to 0 whatever the default is, so the tests do not wait.
DesktopReferrerSettings Immediate() {
    DesktopReferrerSettings settings;
    settings.delay = 0.0;
    return settings;
}

TEST(DesktopInstallReferrerClientTest, AnswersTheOrganicReferrerOnItsOwnThread) {
    DesktopReferrerSettings settings = Immediate();
    settings.installTime = 1700000000;
    Seen seen;  // outlives the client's thread
    DesktopInstallReferrerClient client(settings);
    client.AddReferrerCollected([&](const ReferrerDetails& details) { seen.Add(details); });
    client.Fetch(false);
    ASSERT_TRUE(seen.WaitFor(1));
    // The client is still alive here, so the lock is held for as long as the references into
    // answers are used.
    std::lock_guard lock(seen.mutex);
    const auto& [details, thread] = seen.answers[0];
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(details.installReferrer, DesktopReferrerSettings::ORGANIC);
    // The configured time is used and not the client's creation time, which stands in only when
    // the setting is 0.
    EXPECT_EQ(details.installBeginTimestampSeconds, 1700000000);
    EXPECT_EQ(details.referrerClickTimestampSeconds, 0);
    EXPECT_FALSE(details.isException);
    EXPECT_TRUE(details.error.empty());
}

TEST(DesktopInstallReferrerClientTest, AHandlerThatRemovesItselfHearsOneAnswerOnly) {
    // Declared before the client and so destroyed after it: its destructor joins the worker before
    // these go away.
    Seen once, always;
    std::mutex idMutex;
    DesktopInstallReferrerClient client(Immediate());
    std::uint64_t onceId = 0;
    {
        // Held until onceId is assigned, so a handler that ran early would wait here and not read
        // 0.
        std::lock_guard lock(idMutex);
        onceId = client.AddReferrerCollected([&](const ReferrerDetails& details) {
            std::uint64_t id = 0;
            {
                std::lock_guard inner(idMutex);
                id = onceId;
            }
            // Works from inside the handler because the client calls handlers without holding its
            // mutex.
            client.RemoveReferrerCollected(id);
            once.Add(details);
        });
    }
    // Subscribed second, so it runs after the first handler on each answer. Once it has seen two
    // answers, the first handler has had its chance at both, and the count of 1 below is final.
    client.AddReferrerCollected([&](const ReferrerDetails& details) { always.Add(details); });
    client.Fetch(false);
    client.Fetch(false);
    ASSERT_TRUE(always.WaitFor(2));
    EXPECT_EQ(once.Count(), 1u);
    EXPECT_EQ(client.FetchCount(), 2);
}

TEST(DesktopInstallReferrerClientTest, AFailureCarriesItsTextAndNoAnswerMeansSilence) {
    DesktopReferrerSettings settings = Immediate();
    settings.error = "SERVICE_UNAVAILABLE";
    Seen seen;
    DesktopInstallReferrerClient client(settings);
    client.AddReferrerCollected([&](const ReferrerDetails& details) { seen.Add(details); });
    client.Fetch(false);
    ASSERT_TRUE(seen.WaitFor(1));
    {
        std::lock_guard lock(seen.mutex);
        EXPECT_TRUE(seen.answers[0].first.isException);
        EXPECT_EQ(seen.answers[0].first.error, "SERVICE_UNAVAILABLE");
        // A failure leaves the referrer empty, even though the settings still hold one.
        EXPECT_TRUE(seen.answers[0].first.installReferrer.empty());
    }

    // The error text is still set, so an answer wrongly queued by this fetch would be a failure
    // with an empty referrer and would show up as answers[1].
    settings.noAnswer = true;
    client.SetSettings(settings);
    client.Fetch(false);
    // The silent fetch queues nothing: the next answer is the later fetch's.
    settings.noAnswer = false;
    settings.error.clear();
    client.SetSettings(settings);
    client.Fetch(false);
    ASSERT_TRUE(seen.WaitFor(2));
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.answers[1].first.installReferrer, DesktopReferrerSettings::ORGANIC);
    // The silent fetch counts too: one failure, one silence and one referrer make 3.
    EXPECT_EQ(client.FetchCount(), 3);
}

}  // namespace
}  // namespace Engine::Referrer
