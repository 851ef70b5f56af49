/*
 * Answers a referrer request with a promise that is already resolved, so nothing is awaited.
 */
#include "integrations/referrer/ReferrerProviderIOS.h"

#include <chrono>

namespace Brevanto::ReferrerProviderIOS {

Promises::IPromisePtr<Core::InstallReferrer> ReferrerProviderIOS::GetReferrer() {
    // Read once, so click time and install time are exactly equal.
    const Core::DateTime now = std::chrono::system_clock::now();
    return Promises::Promise<Core::InstallReferrer>::Resolved(Core::InstallReferrer{ORGANIC, now, now});
}

}  // namespace Brevanto::ReferrerProviderIOS
