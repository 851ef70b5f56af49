#include "services/routines/RoutineManager.h"

#include <utility>

namespace Brevanto::RoutineManager {

Engine::RoutineHandle RoutineManager::Begin(Engine::Routine routine) {
    return StartRoutine(std::move(routine));
}

void RoutineManager::Begin(Engine::Routine routine, Engine::RoutineHandle& current) {
    current = StartRoutine(std::move(routine));
}

void RoutineManager::Stop(Engine::RoutineHandle& handle) {
    if (!handle) return;
    StopRoutine(handle);
    handle = {};
}

}  // namespace Brevanto::RoutineManager
