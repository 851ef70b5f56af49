#pragma once
// The Glimmet wallet.

#include <string>

#include "core/IModule.h"
#include "promise/IPromise.h"
#include "promise/IStatefulEvent.h"

namespace Brevanto::Core {

class IWalletManager : public virtual IModule {
public:
    // Asks the back-end for the wallet; resolves once the answer has been handled.
    virtual Promises::IPromisePtr<> Refresh() = 0;
    // Sets the balance at once (a balance from an accepted back-end reply) and stores it.
    virtual void ForceRefresh(int amount) = 0;
    virtual IStatefulEvent<int>& Credits() = 0;
    virtual std::string Country() const = 0;
};

}  // namespace Brevanto::Core
