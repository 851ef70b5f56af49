#pragma once
// Pointer routing for world-space click targets. No module of the system implements it.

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
