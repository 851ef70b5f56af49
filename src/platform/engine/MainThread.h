#pragma once
// The platform's hand-off to the main thread. Worker threads (HTTP, ads SDK events, analytics
// writes) post completions here; the Runner drains the queue at the start of every frame, before
// any component update, so no system code ever sees a worker-thread callback.

#include <functional>

namespace Engine::MainThread {

// Marks the calling thread as the main thread (the Runner does this; so do test fixtures).
void BindToCurrentThread();
bool IsMainThread();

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
