#pragma once
// The rate-the-app prompt.

#include "core/IModule.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

class IRateUsManager : public virtual IModule {
public:
    // False at once when already rated; else true once the player picks a star.
    virtual Promises::IPromisePtr<bool> TryToRateUs() = 0;
};

}  // namespace Brevanto::Core
