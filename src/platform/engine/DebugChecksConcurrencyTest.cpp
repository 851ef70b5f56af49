// The debug checks stop a process that breaks a threading rule. Each case runs in a death-test
// child that starts one thread to break the rule; without debug checks there is nothing to stop.

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/log/DebugChecks.h"
#include "tests/support/FrameDriver.h"

namespace {

void OnAnotherThread(const std::function<void()>& action) {
    std::thread worker(action);
    worker.join();
}

class DebugChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Engine::Debug::kChecksOn) GTEST_SKIP() << "built without debug checks";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    ::Test::FrameDriver driver;
};

TEST_F(DebugChecksTest, AnEventUsedOffTheMainThreadStops) {
    Engine::Event<int> event;
    Engine::Connection connection = event.Subscribe([](int) {});
    EXPECT_DEATH(OnAnotherThread([&] { event.Raise(1); }),
                 "debug check failed: an event used off the main thread");
    EXPECT_DEATH(OnAnotherThread([&] { connection.Disconnect(); }),
                 "debug check failed: an event used off the main thread");
    event.Raise(1);  // the main thread itself is fine
}

// An owner that serializes its raises itself (a pool raising under its lock) may raise from a
// worker; subscribing is still the main thread's.
TEST_F(DebugChecksTest, AnEventAllowedRaisesFromAnyThreadButSubscribesOnTheMainThread) {
    Engine::Event<int> event;
    event.AllowRaisesFromAnyThread();
    int seen = 0;
    Engine::Connection connection = event.Subscribe([&](int v) { seen += v; });
    OnAnotherThread([&] { event.Raise(2); });
    EXPECT_EQ(seen, 2);
    EXPECT_DEATH(OnAnotherThread([&] { Engine::Connection more = event.Subscribe([](int) {}); }),
                 "debug check failed: an event used off the main thread");
}

TEST_F(DebugChecksTest, SceneObjectsMadeOrDestroyedOffTheMainThreadStop) {
    Engine::GameObject* object = Engine::GameObject::Create("kept");
    EXPECT_DEATH(OnAnotherThread([] { Engine::GameObject::Create("stray"); }),
                 "debug check failed: the scene objects used off the main thread");
    EXPECT_DEATH(OnAnotherThread([&] { Engine::DestroyImmediate(object); }),
                 "debug check failed: the scene objects used off the main thread");
}

TEST_F(DebugChecksTest, TheMainThreadIsTheOneBoundLast) {
    EXPECT_DEATH(
        {
            OnAnotherThread([] { Engine::MainThread::BindToCurrentThread(); });
            Engine::Event<> event;
            Engine::Connection connection = event.Subscribe([] {});
        },
        "an event used off the main thread");
}

TEST_F(DebugChecksTest, AThreadBindingHoldsToItsFirstThread) {
    Engine::Debug::ThreadBinding binding;
    BREVANTO_CHECK_BINDING(binding, "bound");
    BREVANTO_CHECK_BINDING(binding, "bound");
    EXPECT_DEATH(OnAnotherThread([&] { BREVANTO_CHECK_BINDING(binding, "a binding crossed threads"); }),
                 "debug check failed: a binding crossed threads");
}

}  // namespace
