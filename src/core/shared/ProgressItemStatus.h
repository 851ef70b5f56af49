#pragma once
// Status of a quest or achievement as the player sees it; stored as its number.

#include <cstdint>
#include <string_view>

namespace Brevanto::SharedData {

enum class ProgressItemStatus : std::int32_t {
    Active = 0,
    Completed = 1,
    Rewarded = 2,
    OnCooldown = 3,
    // The item has no configuration or no progress record (answered by the progress tracker).
    Obsolete = 4,
};

// "Active", "Completed", ...; "" for a number outside the table.
std::string_view ToString(ProgressItemStatus status);

}  // namespace Brevanto::SharedData
