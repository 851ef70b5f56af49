#include "promise/Dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "promise/Promise.h"
#include "promise/PromiseStartup.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace Brevanto::Promises {
namespace {

std::exception_ptr Error(const std::string& text) {
    return std::make_exception_ptr(std::runtime_error(text));
}

// A fresh world with the promise start-up hooks registered; they run in the first frame.
class DispatcherTest : public ::testing::Test {
protected:
    DispatcherTest() { RegisterPromiseStartupHooks(); }
    ~DispatcherTest() override { frames.Step(2); }  // nothing queued here leaks into the next test
    ::Test::FrameDriver frames;
};

TEST_F(DispatcherTest, StartupMakesOnePersistentDispatcherObject) {
    EXPECT_EQ(Engine::GameObject::FindByName("Dispatcher"), nullptr);
    frames.Step();
    Engine::GameObject* object = Engine::GameObject::FindByName("Dispatcher");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<Dispatcher>(), nullptr);

    Engine::SceneManager::RegisterBuilder("Other", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Other");
    frames.Step();
    EXPECT_EQ(Engine::GameObject::FindByName("Dispatcher"), object);
}

TEST_F(DispatcherTest, RunningTheHooksAgainKeepsTheOneObject) {
    frames.Step();
    ::Test::LogCapture log;         // the late hooks are noted on the log
    RegisterPromiseStartupHooks();  // added late: they run at once
    frames.Step();
    int dispatchers = 0;
    for (Engine::GameObject* o = Engine::GameObject::FindByName("Dispatcher"); o != nullptr;) {
        ++dispatchers;
        o->SetName("counted");
        o = Engine::GameObject::FindByName("Dispatcher");
    }
    EXPECT_EQ(dispatchers, 1);
}

TEST_F(DispatcherTest, IsOnMainThreadOnlyOnceTheDispatcherRuns) {
    EXPECT_FALSE(Dispatcher::IsOnMainThread());
    frames.Step();
    EXPECT_TRUE(Dispatcher::IsOnMainThread());
    Engine::DestroyImmediate(Engine::GameObject::FindByName("Dispatcher"));
    EXPECT_FALSE(Dispatcher::IsOnMainThread());  // without the component
}

TEST_F(DispatcherTest, QueuedActionWaitsForTheNextFrameEvenOnTheMainThread) {
    frames.Step();
    std::string order;
    Dispatcher::RunOnMainThread([&] {
        order += "first ";
        Dispatcher::RunOnMainThread([&] { order += "second "; });
    });
    EXPECT_EQ(order, "");
    frames.Step();
    EXPECT_EQ(order, "first ");
    frames.Step();
    EXPECT_EQ(order, "first second ");
}

TEST_F(DispatcherTest, ThrowingActionIsLoggedAndTheFrameGoesOn) {
    ::Test::LogCapture log;
    frames.Step();
    bool ran = false;
    Dispatcher::RunOnMainThread([] { throw std::runtime_error("queued action failed"); });
    Dispatcher::RunOnMainThread([&] { ran = true; });
    frames.Step();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Exception, "queued action failed"));
}

TEST_F(DispatcherTest, ResolveOnMainThreadOnTheMainThreadWaitsForTheDrain) {
    frames.Step();
    auto p = Promise<>::Create();
    p->ResolveOnMainThread();
    EXPECT_EQ(p->CurrentState(), PromiseState::Pending);
    frames.Step();
    EXPECT_EQ(p->CurrentState(), PromiseState::Resolved);
}

TEST_F(DispatcherTest, MainThreadSettlementsBeforeTheFirstDrainRunInTheFirstFrame) {
    auto plain = Promise<>::Create();
    auto valued = Promise<int>::Create();
    auto error = Error("early");
    plain->Reject(error, true);
    valued->Resolve(5, true);
    EXPECT_EQ(plain->CurrentState(), PromiseState::Pending);
    EXPECT_EQ(valued->CurrentState(), PromiseState::Pending);
    int value = 0;
    valued->Done([&](int v) { value = v; });
    frames.Step();
    EXPECT_EQ(plain->CurrentState(), PromiseState::Rejected);
    EXPECT_EQ(value, 5);
}

TEST_F(DispatcherTest, MainThreadOptionOnTheRunningMainThreadSettlesAtOnce) {
    frames.Step();
    auto p = Promise<std::string>::Create();
    p->Resolve("now", true);
    EXPECT_EQ(p->CurrentState(), PromiseState::Resolved);
    auto q = Promise<>::Create();
    q->Reject(Error("now"), true);
    EXPECT_EQ(q->CurrentState(), PromiseState::Rejected);
}

TEST_F(DispatcherTest, QueuedSettlementKeepsThePromiseAliveUntilItRuns) {
    bool ran = false;
    {
        auto p = Promise<>::Create();
        p->Done([&] { ran = true; });
        p->ResolveOnMainThread();
    }  // the only outside holder is gone; the queued settlement still holds it
    frames.Step();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace Brevanto::Promises
