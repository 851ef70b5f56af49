#pragma once
// ReferrerProviderIOS: the install referrer where the store has none to give: an "organic"
// install, clicked and installed now.

#include "core/Module.h"
#include "core/interfaces/IInstallReferrerProvider.h"

namespace Brevanto::ReferrerProviderIOS {

class ReferrerProviderIOS : public Core::Module, public Core::IInstallReferrerProvider {
public:
    static constexpr const char* ORGANIC = "organic";
    Promises::IPromisePtr<Core::InstallReferrer> GetReferrer() override;
};

}  // namespace Brevanto::ReferrerProviderIOS
