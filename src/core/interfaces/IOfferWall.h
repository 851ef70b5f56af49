#pragma once
// An outside offer wall. No module of the system implements it.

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
