#include "core/shared/OfferStatus.h"

#include <gtest/gtest.h>

namespace Brevanto::SharedData {
namespace {

constexpr std::int64_t NOW = 1'700'000'000;

struct Case {
    const char* name;
    int hoursLimit;
    bool completed, claimed, deleted;
    std::int64_t startTimestamp;
    OfferStatus expected;
};

TEST(OfferStatus, FirstMatchWins) {
    const Case cases[] = {
        {"new", 2, false, false, false, 0, OfferStatus::Available},
        {"accepted, no limit, long ago", 0, false, false, false, NOW - 365 * 86400, OfferStatus::InProgress},
        {"accepted, inside the limit", 2, false, false, false, NOW - 7199, OfferStatus::InProgress},
        {"accepted, exactly at the limit", 2, false, false, false, NOW - 7200, OfferStatus::Expired},
        {"completed", 2, true, false, false, NOW - 99999, OfferStatus::RewardAvailable},
        {"completed and claimed", 2, true, true, false, NOW - 10, OfferStatus::Completed},
        {"completed, claimed and deleted", 2, true, true, true, NOW - 10, OfferStatus::Deleted},
    };
    for (const auto& c : cases) {
        OfferData offer;
        offer.config.hoursLimit = c.hoursLimit;
        offer.data.completed = c.completed;
        offer.data.claimed = c.claimed;
        offer.data.deleted = c.deleted;
        offer.data.startTimestamp = c.startTimestamp;
        EXPECT_EQ(GetOfferStatus(offer, NOW), c.expected) << c.name;
    }
    EXPECT_EQ(ToString(OfferStatus::RewardAvailable), "RewardAvailable");
}

}  // namespace
}  // namespace Brevanto::SharedData
