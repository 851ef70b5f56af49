#pragma once
// The routine runner: starts frame routines on its own scene object.

#include "core/IModule.h"
#include "platform/engine/Routine.h"

namespace Brevanto::Core {

class IRoutineManager : public virtual IModule {
public:
    virtual Engine::RoutineHandle Begin(Engine::Routine routine) = 0;
    // Stores the new handle in `current`; a routine whose handle was there before keeps running.
    virtual void Begin(Engine::Routine routine, Engine::RoutineHandle& current) = 0;
    // Stops the routine and clears the handle; an unset handle is left alone.
    virtual void Stop(Engine::RoutineHandle& handle) = 0;
};

}  // namespace Brevanto::Core
