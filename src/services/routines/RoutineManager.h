#pragma once
// RoutineManager: a scene object on which other code runs long frame routines of its own (the
// interface toolkit's button bounce) and stops them again. Main thread only.

#include "core/BehaviourModule.h"
#include "core/interfaces/IRoutineManager.h"

namespace Brevanto::RoutineManager {

class RoutineManager : public Core::BehaviourModule, public Core::IRoutineManager {
public:
    // The routine's first step runs before this returns.
    Engine::RoutineHandle Begin(Engine::Routine routine) override;
    void Begin(Engine::Routine routine, Engine::RoutineHandle& current) override;
    void Stop(Engine::RoutineHandle& handle) override;
};

}  // namespace Brevanto::RoutineManager
