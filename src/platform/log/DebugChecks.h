#pragma once
// Debug checks: rules the code states but its types cannot enforce (an object used from one
// thread only, a handle dereferenced only while its object lives). A broken rule stops the
// process at once with a message naming the rule and the place, instead of surfacing later as
// a corrupted state or a race.
//
// They are on in the AddressSanitizer build (where CI runs the suite) and off otherwise, where
// the macros expand to nothing and ThreadBinding is an empty member. -DBREVANTO_DEBUG_CHECKS=0|1
// overrides that for a whole build (never for part of one: inline code must agree).

#ifndef BREVANTO_DEBUG_CHECKS
#if defined(__SANITIZE_ADDRESS__)
#define BREVANTO_DEBUG_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVANTO_DEBUG_CHECKS 1
#endif
#endif
#endif
#ifndef BREVANTO_DEBUG_CHECKS
#define BREVANTO_DEBUG_CHECKS 0
#endif

#include <type_traits>

#if BREVANTO_DEBUG_CHECKS
#include <atomic>
#include <thread>
#endif

namespace Engine::Debug {

inline constexpr bool kChecksOn = BREVANTO_DEBUG_CHECKS != 0;

// Writes "debug check failed: <message> (<file>:<line>)" to stderr and aborts.
[[noreturn]] void Fail(const char* message, const char* file, int line);

// Binds an object to the first thread that checks it; a check from any other thread fails.
// For objects that are not tied to the main thread but must stay on one thread.
class ThreadBinding {
public:
#if BREVANTO_DEBUG_CHECKS
    void Check(const char* what, const char* file, int line) const;

private:
    mutable std::atomic<std::thread::id> bound_{};
#else
    void Check(const char*, const char*, int) const {}
#endif
};

// Free without the checks: a member that takes no room.
static_assert(kChecksOn || std::is_empty_v<ThreadBinding>);

}  // namespace Engine::Debug

#if BREVANTO_DEBUG_CHECKS
#define BREVANTO_DEBUG_CHECK(condition, message) \
    ((condition) ? static_cast<void>(0) : ::Engine::Debug::Fail(message, __FILE__, __LINE__))
#define BREVANTO_CHECK_BINDING(binding, what) (binding).Check(what, __FILE__, __LINE__)
#else
// Unevaluated, so what only a check reads is still used and costs nothing.
#define BREVANTO_DEBUG_CHECK(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#define BREVANTO_CHECK_BINDING(binding, what) static_cast<void>(sizeof(binding))
#endif
