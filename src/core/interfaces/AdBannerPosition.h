#pragma once
// Where the ad module places its banner.

#include <cstdint>

namespace Brevanto::Core {

enum class AdBannerPosition : std::int32_t {
    Top = 0,
    Bottom = 1,
};

constexpr const char* AdBannerPositionName(AdBannerPosition value) {
    switch (value) {
        case AdBannerPosition::Top:
            return "Top";
        case AdBannerPosition::Bottom:
            return "Bottom";
    }
    return "Unknown";
}

}  // namespace Brevanto::Core
