#pragma once
// Completions reported by an outside offer wall.

#include <string>

#include "core/IModule.h"
#include "platform/engine/Event.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

class IOfferWallReceiver : public virtual IModule {
public:
    // (offer id, reward).
    virtual Engine::Event<std::string, int>& OnOfferCompleted() = 0;
    virtual Promises::IPromisePtr<> CompleteOffer(const std::string& id) = 0;
};

}  // namespace Brevanto::Core
