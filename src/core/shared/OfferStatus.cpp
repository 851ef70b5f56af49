#include "core/shared/OfferStatus.h"

namespace Brevanto::SharedData {

std::string_view ToString(OfferStatus status) {
    switch (status) {
        case OfferStatus::Available:
            return "Available";
        case OfferStatus::InProgress:
            return "InProgress";
        case OfferStatus::Expired:
            return "Expired";
        case OfferStatus::RewardAvailable:
            return "RewardAvailable";
        case OfferStatus::Completed:
            return "Completed";
        case OfferStatus::Deleted:
            return "Deleted";
    }
    return "";
}

OfferStatus GetOfferStatus(const OfferData& offer, std::int64_t serverNowSeconds) {
    const auto& data = offer.data;
    if (data.deleted) return OfferStatus::Deleted;
    if (data.completed && data.claimed) return OfferStatus::Completed;
    if (data.completed) return OfferStatus::RewardAvailable;
    if (data.startTimestamp == 0) return OfferStatus::Available;
    const std::int64_t hoursLimit = offer.config.hoursLimit;
    if (hoursLimit != 0) {
        const std::int64_t elapsed = serverNowSeconds - data.startTimestamp;
        if (hoursLimit * 3600 - elapsed <= 0) return OfferStatus::Expired;
    }
    return OfferStatus::InProgress;
}

}  // namespace Brevanto::SharedData
