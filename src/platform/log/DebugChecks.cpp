#include "platform/log/DebugChecks.h"

#include <cstdio>
#include <cstdlib>

namespace Engine::Debug {

void Fail(const char* message, const char* file, int line) {
    std::fprintf(stderr, "debug check failed: %s (%s:%d)\n", message, file, line);
    std::fflush(stderr);
    std::abort();
}

#if BREVANTO_DEBUG_CHECKS
void ThreadBinding::Check(const char* what, const char* file, int line) const {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id expected{};
    if (bound_.compare_exchange_strong(expected, self, std::memory_order_relaxed) || expected == self) return;
    Fail(what, file, line);
}
#endif

}  // namespace Engine::Debug
