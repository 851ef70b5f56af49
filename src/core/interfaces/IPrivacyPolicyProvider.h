#pragma once
// Consent to the privacy policy.

#include "core/IModule.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

class IPrivacyPolicyProvider : public virtual IModule {
public:
    virtual bool IsInCompliance() const = 0;
    // Asks for consent when it is missing.
    virtual Promises::IPromisePtr<bool> Comply() = 0;
};

}  // namespace Brevanto::Core
