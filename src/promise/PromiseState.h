#pragma once
// The three states of every promise kind. The names are what the misuse messages print.

#include <cstdint>

namespace Brevanto::Promises {

enum class PromiseState : int32_t {
    Pending = 0,
    Resolved = 1,
    Rejected = 2,
};

// "Pending", "Resolved" or "Rejected"; "Unknown" for a value outside the enumeration.
const char* PromiseStateName(PromiseState state);

}  // namespace Brevanto::Promises
