// The install-referrer module over a client that answers on a thread of its own: each call is
// answered once on the main thread, the client's error texts, the empty answer, the time limit,
// an unload while a call waits, and the desktop client's default answer end to end.

#include "integrations/referrer/AndroidReferrerProvider.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <thread>

#include "core/App.h"
#include "core/CoreTypes.h"
#include "core/EngineLogger.h"
#include "core/ModuleLink.h"
#include "integrations/referrer/ReferrerProviderIOS.h"
#include "integrations/referrer/ReferrerTypes.h"
#include "platform/engine/MainThread.h"
#include "platform/referrer/DesktopInstallReferrerClient.h"
#include "promise/ExceptionMessage.h"
#include "services/timer/TimerTypes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/stubs/StubModules.h"

namespace Brevanto::AndroidReferrerProvider {
namespace {

using Engine::Log::Level;
using Engine::Referrer::ReferrerDetails;

// This suite's own instantiation of the App template, through which the fixture starts and ends
// the application.
class ReferrerApp : public Core::App<ReferrerApp> {};

// A client that answers only when the test says, from a thread of its own.
class ScriptedClient : public Engine::Referrer::IInstallReferrerClient {
public:
    // Ids count up from 1, so a real subscription is never mistaken for the 0 a call holds before
    // it has subscribed.
    std::uint64_t AddReferrerCollected(Handler handler) override {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(nextId_, std::move(handler));
        return nextId_++;
    }
    // An id that is not in the list changes nothing.
    void RemoveReferrerCollected(std::uint64_t id) override {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    // Only records the request. The answer comes when a test calls AnswerFromWorker, which leaves
    // room to look at the state in between.
    void Fetch(bool universalDeepLink) override {
        std::lock_guard lock(mutex_);
        ++fetches;
        // Stays true once any fetch has asked for a deep link, so one check covers all fetches so
        // far.
        deepLinkAsked = deepLinkAsked || universalDeepLink;
    }
    // Raises the answer on a new thread and waits for it to end.
    void AnswerFromWorker(const ReferrerDetails& details) {
        // The handlers are copied under the lock and called outside it. The mutex is not
        // recursive, so a handler that subscribed or unsubscribed while it was held would block
        // its own thread.
        std::thread worker([this, details] {
            std::vector<std::pair<std::uint64_t, Handler>> handlers;
            {
                std::lock_guard lock(mutex_);
                handlers = handlers_;
            }
            for (auto& entry : handlers) entry.second(details);
        });
        // After the join the handlers have posted their hand-offs, so the next frame is certain to
        // find them waiting.
        worker.join();
    }
    std::size_t Subscribed() {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    int fetches = 0;
    bool deepLinkAsked = false;

private:
    std::mutex mutex_;
    std::vector<std::pair<std::uint64_t, Handler>> handlers_;
    std::uint64_t nextId_ = 1;
};

// Builds a successful answer unless the text is empty; tests that need a failure fill in the error
// fields themselves.
ReferrerDetails Referrer(std::string text, std::int64_t click = 0, std::int64_t install = 0) {
    ReferrerDetails details;
    details.installReferrer = std::move(text);
    details.referrerClickTimestampSeconds = click;
    details.installBeginTimestampSeconds = install;
    return details;
}

// Runs the module in a small application with a real timer and a scripted client. The client is
// set before the start, and the module picks up the current client anew at each GetReferrer.
class ReferrerTest : public ::testing::Test {
protected:
    ReferrerTest() {
        Core::RegisterCoreTypes();
        FrameTimer::RegisterTimerTypes();
        RegisterReferrerTypes(Engine::Reflect::Registry::Global());
        client = std::make_shared<ScriptedClient>();
        Engine::Referrer::InstallReferrerClient::SetCurrent(client);
    }
    // The application ends while the scripted client is still the current one; only then is the
    // client taken away.
    ~ReferrerTest() override {
        ReferrerApp::Unload();
        driver.Step();
        Engine::Referrer::InstallReferrerClient::SetCurrent(nullptr);
    }

    // Returns the concrete class, because PendingCalls is not reached through the provider
    // pointer's interface type.
    AndroidReferrerProvider& Start() {
        StartWith("Brevanto.AndroidReferrerProvider.AndroidReferrerProvider");
        auto* android = dynamic_cast<AndroidReferrerProvider*>(provider);
        // An ASSERT needs a function that returns nothing, so a wrong module is reported by an
        // exception.
        if (android == nullptr) throw std::runtime_error("no install-referrer module");
        return *android;
    }
    // Takes the implementation by name, so the same set-up serves both the install-referrer module
    // and the storeless one.
    void StartWith(const char* implementation) {
        auto& registry = Engine::Reflect::Registry::Global();
        manifest_ = std::make_unique<::Test::Stubs::StubManifest>(std::vector<Core::ModuleLink>{
            Core::ModuleLink::Create(*registry.Find("Brevanto.FrameTimer.FrameTimer"),
                                     *registry.Find("Brevanto.Core.ITimer")),
            Core::ModuleLink::Create(*registry.Find(implementation),
                                     *registry.Find<Core::IInstallReferrerProvider>())});
        auto ready = ReferrerApp::Create(nullptr, &logger_, manifest_.get(), false);
        // Stops as soon as the start has settled; the bound keeps a start that hangs from blocking
        // the run.
        if (!driver.StepUntil([&] { return ready->CurrentState() != Promises::PromiseState::Pending; }, 100))
            throw std::runtime_error("the application did not start");
        provider = ReferrerApp::Main().GetModule<Core::IInstallReferrerProvider>();
        // Drops the lines of the start-up, so tests can compare the complete list of lines their
        // own calls produced.
        log.Clear();
    }

    // What one call came to: "pending", "resolved: <referrer> <click> <install>" (Unix seconds),
    // or "rejected: <message>"; each settlement is counted, with the thread it happened on.
    struct Outcome {
        std::string text = "pending";
        int settlements = 0;
        bool onMainThread = true;
    };
    // Watches both ways a promise can end. The record is shared with the two handlers, so it stays
    // valid however late they run, and a promise that settled twice would count 2.
    std::shared_ptr<Outcome> Follow(const Promises::IPromisePtr<Core::InstallReferrer>& promise) {
        auto outcome = std::make_shared<Outcome>();
        promise->Done([outcome](const Core::InstallReferrer& r) {
            using std::chrono::duration_cast;
            using std::chrono::seconds;
            // An answer with click time 1700000000 and install time 1700000050 reads "resolved:
            // utm_source=partner 1700000000 1700000050", so one string comparison covers the text
            // and both conversions.
            outcome->text = "resolved: " + r.referrer + " " +
                            std::to_string(duration_cast<seconds>(r.clickTime.time_since_epoch()).count()) +
                            " " +
                            std::to_string(duration_cast<seconds>(r.installTime.time_since_epoch()).count());
            ++outcome->settlements;
            // Once false it stays false, so a single settlement on a wrong thread is not hidden by
            // a later good one.
            outcome->onMainThread = outcome->onMainThread && Engine::MainThread::IsMainThread();
        });
        promise->Catch([outcome](const std::exception_ptr& e) {
            outcome->text = "rejected: " + Promises::ExceptionMessage(e);
            ++outcome->settlements;
            outcome->onMainThread = outcome->onMainThread && Engine::MainThread::IsMainThread();
        });
        return outcome;
    }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    std::shared_ptr<ScriptedClient> client;
    // Not owned: the application holds the module, so the pointer is of no use after an unload.
    Core::IInstallReferrerProvider* provider = nullptr;

private:
    // The logger and the manifest are handed to Create as plain pointers; the fixture's destructor
    // unloads the application in its body, before these members are destroyed.
    Core::EngineLogger logger_;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest_;
};

TEST_F(ReferrerTest, CallsMadeBeforeTheAnswerEachGetItOnceAndALaterCallFetchesAgain) {
    AndroidReferrerProvider& referrer = Start();
    auto first = Follow(referrer.GetReferrer());
    auto second = Follow(referrer.GetReferrer());
    // Two waiting calls do not share a request: each one subscribes and fetches for itself.
    EXPECT_EQ(client->fetches, 2);
    EXPECT_FALSE(client->deepLinkAsked);
    EXPECT_EQ(client->Subscribed(), 2u);

    // One answer from the client runs both handlers, which post one hand-off for each call.
    client->AnswerFromWorker(Referrer("utm_source=partner", 1700000000, 1700000050));
    // Nothing settles on the client's thread: the answer waits for the main thread.
    EXPECT_EQ(first->text, "pending");
    // A single frame delivers both hand-offs.
    driver.Step();
    EXPECT_EQ(first->text, "resolved: utm_source=partner 1700000000 1700000050");
    EXPECT_EQ(second->text, first->text);
    // Each call removed its own handler when it was answered, so the list is empty again.
    EXPECT_EQ(client->Subscribed(), 0u);

    auto third = Follow(referrer.GetReferrer());
    // The earlier answer is not kept for later callers; a new call asks the client again.
    EXPECT_EQ(client->fetches, 3);
    client->AnswerFromWorker(Referrer("utm_source=later"));
    driver.Step();
    EXPECT_EQ(third->text, "resolved: utm_source=later 0 0");
    for (const auto& outcome : {first, second, third}) {
        EXPECT_EQ(outcome->settlements, 1);
        EXPECT_TRUE(outcome->onMainThread);
    }
    EXPECT_EQ(referrer.PendingCalls(), 0);
    // The referrer is logged once per call and not once per answer, so the first text appears
    // twice.
    EXPECT_EQ(log.Lines(Level::Message),
              (std::vector<std::string>{"AndroidReferrerProvider referrer: utm_source=partner",
                                        "AndroidReferrerProvider referrer: utm_source=partner",
                                        "AndroidReferrerProvider referrer: utm_source=later"}));
    EXPECT_EQ(log.Count(Level::Error), 0);
}

// Runs the rows through one application, which also shows that a rejected call does not disturb
// the next one.
TEST_F(ReferrerTest, TheClientsErrorTextOrEmptyReferrerRejectsTheCall) {
    struct Case {
        const char* referrer;
        const char* error;
        bool isException;
        const char* outcome;
        const char* errorLine;  // null: none
    };
    // The second and third rows differ only in isException, which changes the logged line and not
    // the rejection.
    const Case cases[] = {
        {"utm_source=x", "", false, "resolved: utm_source=x 0 0", nullptr},
        {"", "", false, "rejected: Empty referrer", "Deferred Deep Link Error!\n\nIs Exception: False"},
        {"", "", true, "rejected: Empty referrer", "Deferred Deep Link Error!\n\nIs Exception: True"},
        {"", "SERVICE_UNAVAILABLE", true, "rejected: SERVICE_UNAVAILABLE",
         "Deferred Deep Link Error!\nSERVICE_UNAVAILABLE\nIs Exception: True"},
        // A referrer that comes with an error text is still a failure.
        {"utm_source=x", "FEATURE_NOT_SUPPORTED", false, "rejected: FEATURE_NOT_SUPPORTED",
         "Deferred Deep Link Error!\nFEATURE_NOT_SUPPORTED\nIs Exception: False"},
    };
    AndroidReferrerProvider& referrer = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.referrer) + "|" + c.error);
        // The application goes on from row to row, so the lines of the row before have to go.
        log.Clear();
        auto outcome = Follow(referrer.GetReferrer());
        ReferrerDetails details = Referrer(c.referrer);
        details.error = c.error;
        details.isException = c.isException;
        client->AnswerFromWorker(details);
        driver.Step();
        EXPECT_EQ(outcome->text, c.outcome);
        // The message line is written before the answer is judged, so failed rows have it too,
        // with nothing after the colon when the referrer is empty.
        EXPECT_EQ(log.Lines(Level::Message),
                  (std::vector<std::string>{std::string("AndroidReferrerProvider referrer: ") + c.referrer}));
        // A row without an error line expects an empty list, so an unexpected error fails it as
        // well.
        EXPECT_EQ(log.Lines(Level::Error),
                  c.errorLine ? std::vector<std::string>{c.errorLine} : std::vector<std::string>{});
    }
}

TEST_F(ReferrerTest, AClientThatNeverAnswersIsGivenUpAtTheTimeLimit) {
    AndroidReferrerProvider& referrer = Start();
    auto outcome = Follow(referrer.GetReferrer());
    // At 9.5 seconds the limit of 10 has not been reached; the next step takes the clock to 10.5
    // and past it.
    driver.AdvanceReal(AndroidReferrerProvider::TIME_LIMIT_SECONDS - 0.5);
    EXPECT_EQ(outcome->text, "pending");
    driver.AdvanceReal(1.0);
    EXPECT_EQ(outcome->text, "rejected: The install-referrer client did not answer within 10 seconds");
    // Giving up also cleans up: the call has left the list and its handler has left the client.
    EXPECT_EQ(referrer.PendingCalls(), 0);
    EXPECT_EQ(client->Subscribed(), 0u);

    // An answer after the limit changes nothing.
    client->AnswerFromWorker(Referrer("utm_source=late"));
    // The handler was removed at the limit, so the client has nobody to call; the frames would
    // bring out any hand-off that got through.
    driver.Step(2);
    EXPECT_EQ(outcome->settlements, 1);
    // Running out of time is logged as a warning, while an error line is kept for a failure the
    // client reported.
    EXPECT_EQ(log.Count(Level::Error), 0);
    EXPECT_EQ(log.Lines(Level::Warning),
              (std::vector<std::string>{
                  "AndroidReferrerProvider: The install-referrer client did not answer within 10 seconds"}));
}

// Follows three calls in one application: one answered in time, one given up at the limit and one
// cut off by the unload.
TEST_F(ReferrerTest, AnAnswerInTimeCancelsTheLimitAndAnUnloadAnswersWhatStillWaits) {
    AndroidReferrerProvider& referrer = Start();
    auto answered = Follow(referrer.GetReferrer());
    client->AnswerFromWorker(Referrer("utm_source=x"));
    driver.Step();
    auto waiting = Follow(referrer.GetReferrer());
    // Eleven seconds take the clock past the limits of both calls. The answered one must keep its
    // single settlement, and the waiting one must be rejected.
    driver.AdvanceReal(AndroidReferrerProvider::TIME_LIMIT_SECONDS + 1.0);
    EXPECT_EQ(answered->text, "resolved: utm_source=x 0 0");
    EXPECT_EQ(answered->settlements, 1);
    EXPECT_EQ(waiting->text, "rejected: The install-referrer client did not answer within 10 seconds");

    auto atUnload = Follow(referrer.GetReferrer());
    ReferrerApp::Unload();
    // No frame runs between the unload and this check, because the rejection happens inside the
    // unload itself.
    EXPECT_EQ(atUnload->text, std::string("rejected: ") + AndroidReferrerProvider::UNLOADED);
    // The client's late answer reaches nothing that is gone.
    client->AnswerFromWorker(Referrer("utm_source=late"));
    // Gives a stray hand-off the chance to run before the settlements are counted.
    driver.Step(2);
    EXPECT_EQ(atUnload->settlements, 1);
}

// Uses the real desktop client in place of the scripted one, so the subscription, the client's
// thread and the hand-off are covered together.
TEST_F(ReferrerTest, TheDesktopClientAnswersAnOrganicInstallThroughTheMainThread) {
    Engine::Referrer::DesktopReferrerSettings settings;
    settings.delay = 0.0;
    settings.installTime = 1700000000;
    // Set before the start and in use from the first call; the fixture's scripted client then gets
    // no request.
    Engine::Referrer::InstallReferrerClient::SetCurrent(
        std::make_shared<Engine::Referrer::DesktopInstallReferrerClient>(settings));
    AndroidReferrerProvider& referrer = Start();
    auto outcome = Follow(referrer.GetReferrer());
    // Frames run only once the client's thread has handed its answer over, so the manual clock
    // never reaches the time limit first.
    ASSERT_TRUE(Engine::MainThread::WaitForPost(10.0));
    driver.Step();
    // The install time is the one from the settings, while the click time comes back as 0.
    EXPECT_EQ(outcome->text, "resolved: utm_source=google-play&utm_medium=organic 0 1700000000");
    EXPECT_TRUE(outcome->onMainThread);
}

// Uses StartWith directly, since Start throws for a module of another class.
TEST_F(ReferrerTest, TheStorelessProviderAnswersOrganicAtOnce) {
    StartWith("Brevanto.ReferrerProviderIOS.ReferrerProviderIOS");
    ASSERT_NE(provider, nullptr);
    // Taken before the call, so an install time made during the call cannot be earlier.
    const auto before = std::chrono::system_clock::now();
    auto outcome = provider->GetReferrer();
    // Checked without running a frame: the promise is already resolved when GetReferrer returns.
    ASSERT_EQ(outcome->CurrentState(), Promises::PromiseState::Resolved);
    outcome->Done([&](const Core::InstallReferrer& r) {
        EXPECT_EQ(r.referrer, "organic");
        EXPECT_EQ(r.clickTime, r.installTime);
        EXPECT_GE(r.installTime, before);
    });
    // This provider answers by itself and leaves the install-referrer client alone.
    EXPECT_EQ(client->fetches, 0);
}

}  // namespace
}  // namespace Brevanto::AndroidReferrerProvider
