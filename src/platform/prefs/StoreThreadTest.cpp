#include <gtest/gtest.h>

#include <thread>

#include "platform/log/DebugChecks.h"
#include "platform/prefs/Store.h"

namespace {

// A store belongs to the thread that first used it: the debug checks stop a second thread.
TEST(StoreThreadTest, ASecondThreadStopsUnderDebugChecks) {
    if (!Engine::Debug::kChecksOn) GTEST_SKIP() << "built without debug checks";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto store = Engine::Prefs::Store::OpenInMemory();
    store->SetInt("level", 3);
    EXPECT_DEATH(
        {
            std::thread worker([&] { store->GetInt("level", 0); });
            worker.join();
        },
        "debug check failed: a preferences store used from a second thread");
    EXPECT_EQ(store->GetInt("level", 0), 3);
}

}  // namespace
