#pragma once
// Threads started ahead of need. Starting a thread waits for the dynamic loader's lock, which a
// thread loading a library holds for the whole load (milliseconds for one with many
// dependencies): a thread made while that happens, on the main thread, holds up the frame. A
// thread taken from here was started before.
//
// A spare thread that is taken runs its body once and ends, like any std::thread: the caller
// joins or detaches what it gets. Spares that nobody takes wait until the process ends.

#include <cstddef>
#include <functional>
#include <thread>

namespace Engine::SpareThreads {

// Starts threads until `count` spares wait. One that cannot be started is left out.
void Reserve(std::size_t count);

// A thread running `body`: a waiting spare when there is one, else a new thread (which throws
// std::system_error when it cannot be started, as std::thread does).
std::thread Run(std::function<void()> body);

// Spares waiting now.
std::size_t Waiting();

}  // namespace Engine::SpareThreads
