#pragma once
// Pointer routing for world-space click targets. No module ships for it: a game may add one; until then
// GetModule answers nullptr.

#include "core/IModule.h"
#include "core/interfaces/IPhysics2DClick.h"

namespace Brevanto::Core {

class IEventManager : public virtual IModule {
public:
    virtual bool IsPointerHandledByUI() const = 0;
    virtual void Register(IPhysics2DClick* physics2DClick) = 0;
    virtual bool IsPhysics2DClicked() = 0;
};

}  // namespace Brevanto::Core
