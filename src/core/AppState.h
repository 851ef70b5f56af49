#pragma once
// The application's start-up states, in the order start-up passes through them. A state counts
// as reached once the current state is greater than or equal to it.

#include <cstdint>

namespace Brevanto::Core {

enum class AppState : std::int32_t {
    Loading = 0,
    CoreModulesInitialized = 1,
    ModulesInitialized = 2,
};

// "Loading", "CoreModulesInitialized", "ModulesInitialized"; the number as text for others.
const char* AppStateName(AppState state);

}  // namespace Brevanto::Core
