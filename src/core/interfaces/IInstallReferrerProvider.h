#pragma once
// The install referrer of the app store.

#include <string>

#include "core/IModule.h"
#include "core/interfaces/TimeTypes.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

struct InstallReferrer {
    std::string referrer;
    DateTime clickTime{};
    DateTime installTime{};
};

class IInstallReferrerProvider : public virtual IModule {
public:
    virtual Promises::IPromisePtr<InstallReferrer> GetReferrer() = 0;
};

}  // namespace Brevanto::Core
