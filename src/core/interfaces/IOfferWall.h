#pragma once
// An outside offer wall. No module ships for it: a game may add one; until then
// GetModule answers nullptr.

#include "core/IModule.h"
#include "platform/engine/Event.h"
#include "promise/IStatefulEvent.h"

namespace Brevanto::Core {

class IOfferWall : public virtual IModule {
public:
    virtual Engine::Event<>& OnWallClosed() = 0;
    virtual Engine::Event<>& OnWallOpened() = 0;
    virtual bool Show() = 0;
    virtual IStatefulEvent<bool>& IsOfferAvailable() = 0;
};

}  // namespace Brevanto::Core
