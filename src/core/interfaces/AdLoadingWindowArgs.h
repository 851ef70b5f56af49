#pragma once
// The argument of the rewarded-ad loading window: the placement, how often and how far apart it
// asks again, and the ad provider it asks.

#include <string>

namespace Brevanto::Core {

class IAdsManager;

struct AdLoadingWindowArgs {
    std::string placementId;
    // Seconds of real time before each repeated attempt.
    float delayBetweenAttempts = 2.0f;
    // Repeated attempts after the first.
    int attemptsCount = 5;
    IAdsManager* adsManager = nullptr;
};

}  // namespace Brevanto::Core
