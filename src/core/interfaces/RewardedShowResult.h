#pragma once
// The outcome of showing a rewarded ad.

#include <cstdint>

namespace Brevanto::Core {

enum class RewardedShowResult : std::int32_t {
    Success = 0,
    NotReady = 1,
    Canceled = 2,
    Error = 3,
};

constexpr const char* RewardedShowResultName(RewardedShowResult value) {
    switch (value) {
        case RewardedShowResult::Success:
            return "Success";
        case RewardedShowResult::NotReady:
            return "NotReady";
        case RewardedShowResult::Canceled:
            return "Canceled";
        case RewardedShowResult::Error:
            return "Error";
    }
    return "Unknown";
}

}  // namespace Brevanto::Core
