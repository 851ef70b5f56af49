#pragma once
// Offer-wall action names (nothing in the system reads them).

namespace Brevanto::Core {

struct OfferWalls {
    static constexpr const char* REACH_LEVEL = "reach_level";
    static constexpr const char* SPEND_TIME = "spend_time";
    static constexpr const char* WATCH_ADS = "watch_ads";
};

}  // namespace Brevanto::Core
