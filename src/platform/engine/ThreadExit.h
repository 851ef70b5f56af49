#pragma once
// Work to run when the calling thread ends, for per-thread caches that hand their contents on.
// A thread_local with a destructor would do the same, but its first use on each thread registers
// it with the C runtime under the dynamic loader's lock: while another thread loads a library,
// that first use waits for the whole load (milliseconds for a library with many dependencies).
// These hooks register with a word of thread-local data and one POSIX key instead.
//
// Hooks run after the thread's thread_local destructors, most recent first, and again for any a
// hook registers. They do not run for the main thread at the end of the process: its
// thread-local data stays readable until the process is gone.

namespace Engine {

struct ThreadExitHook {
    void (*run)();
    ThreadExitHook* next = nullptr;
};

// Adds `hook` to the calling thread's list. The hook must stay in place until the thread ends
// (a constant-initialised thread_local of its own), and be added once per thread.
void AtThreadExit(ThreadExitHook& hook) noexcept;

}  // namespace Engine
