#pragma once
// The platform's hand-off to the main thread. Worker threads (HTTP, ads SDK events, analytics
// writes) post completions here; the Runner drains the queue at the start of every frame, before
// any component update, so no system code ever sees a worker-thread callback.

#include <functional>

#include "platform/log/DebugChecks.h"

namespace Engine::MainThread {

// Marks the calling thread as the main thread (the Runner does this; so do test fixtures).
// Until then the main thread is the one that started the process.
void BindToCurrentThread();
bool IsMainThread();

// Fails a debug check unless called on the main thread; `what` names the object used.
// Through BREVANTO_CHECK_MAIN_THREAD only, which is free in builds without debug checks.
void Check(const char* what, const char* file, int line);

// Queue an action for the next drain. Safe from any thread; never blocks on a running drain.
void Post(std::function<void()> action);

// Run every action queued before this call, in posting order. An action that throws is logged
// and the rest still run. Actions posted during the drain wait for the next one.
// Answers how many actions ran.
int Drain();

// Blocks until an action is queued or `seconds` pass; answers whether one is waiting.
bool WaitForPost(double seconds);

// Number of actions waiting (for tests and diagnostics).
int Pending();

}  // namespace Engine::MainThread

#if BREVANTO_DEBUG_CHECKS
#define BREVANTO_CHECK_MAIN_THREAD(what) ::Engine::MainThread::Check(what, __FILE__, __LINE__)
#else
#define BREVANTO_CHECK_MAIN_THREAD(what) static_cast<void>(0)
#endif
