#pragma once
// The argument of the rewarded-ad error event.

#include <string>

namespace Brevanto::Core {

struct RewardedAdErrorArgs {
    std::string placementId;
    // "failed_to_load" or "failed_showing" from the ad module.
    std::string errorType;
    std::string errorMessage;

    bool operator==(const RewardedAdErrorArgs&) const = default;
};

}  // namespace Brevanto::Core
