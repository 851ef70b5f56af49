#pragma once
// The state of one subscription product.

#include <string>

#include "core/interfaces/TimeTypes.h"

namespace Brevanto::Core {

struct SubscriptionData {
    std::string productId;
    bool isSubscribed = false;
    bool isFreeTrial = false;
    DateTime purchaseDate{};
    DateTime expirationDate{};
    TimeSpan remainingTime{};
    bool isCanceled = false;
};

}  // namespace Brevanto::Core
