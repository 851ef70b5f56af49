#pragma once
// Where an offer stands for the player, derived from its record and the server's time.

#include <cstdint>
#include <string_view>

#include "core/shared/OfferData.h"

namespace Brevanto::SharedData {

enum class OfferStatus : std::int32_t {
    Available = 0,
    InProgress = 1,
    Expired = 2,
    RewardAvailable = 3,
    Completed = 4,
    Deleted = 5,
};

std::string_view ToString(OfferStatus status);

// First match wins: deleted; completed and claimed; completed; accepted and past its time
// limit; accepted; else available. An accepted offer is past its limit once hoursLimit hours
// have elapsed since startTimestamp (the limiting second included).
OfferStatus GetOfferStatus(const OfferData& offer, std::int64_t serverNowSeconds);

}  // namespace Brevanto::SharedData
