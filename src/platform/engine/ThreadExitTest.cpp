#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/ThreadExit.h"

namespace {

// What the hooks of the thread under test did, in order (written by that thread only, read
// after it is joined).
std::vector<std::string> g_seen;

void First() {
    g_seen.push_back("first");
}
void Second() {
    g_seen.push_back("second");
}
void Late() {
    g_seen.push_back("late");
}
thread_local Engine::ThreadExitHook t_late{&Late};
void RegistersLate() {
    g_seen.push_back("registers late");
    Engine::AtThreadExit(t_late);
}

thread_local Engine::ThreadExitHook t_first{&First};
thread_local Engine::ThreadExitHook t_second{&Second};
thread_local Engine::ThreadExitHook t_registersLate{&RegistersLate};

struct Recorder {
    ~Recorder() { g_seen.push_back("thread_local destructor"); }
};
thread_local Recorder t_recorder;

TEST(ThreadExitTest, HooksRunAtTheThreadsEndMostRecentFirstAfterItsThreadLocals) {
    g_seen.clear();
    std::thread([] {
        Engine::AtThreadExit(t_first);
        (void)&t_recorder;  // a thread_local with a destructor, made after the first hook
        Engine::AtThreadExit(t_second);
        g_seen.push_back("thread body");
    }).join();
    EXPECT_EQ(g_seen,
              (std::vector<std::string>{"thread body", "thread_local destructor", "second", "first"}));
}

TEST(ThreadExitTest, AHookAddedWhileTheHooksRunRunsToo) {
    g_seen.clear();
    std::thread([] { Engine::AtThreadExit(t_registersLate); }).join();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"registers late", "late"}));
}

TEST(ThreadExitTest, EachThreadRunsOnlyItsOwnHooks) {
    g_seen.clear();
    std::thread([] {
        Engine::AtThreadExit(t_first);
        std::thread([] {}).join();  // ends first, with no hooks of its own
        g_seen.push_back("inner ended");
    }).join();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"inner ended", "first"}));
}

}  // namespace
