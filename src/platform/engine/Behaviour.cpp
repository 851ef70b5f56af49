#include "platform/engine/Behaviour.h"

#include "platform/engine/WorldState.h"

namespace Engine {

using Detail::TheWorld;

Behaviour::~Behaviour() {
    if (startIndex_ >= 0 || listIndex_[0] >= 0 || listIndex_[1] >= 0 || listIndex_[2] >= 0 ||
        routineCount_ > 0)
        TheWorld().ForgetBehaviour(this);
    behaviour_ = false;  // Component's destructor runs on a Component, no longer a Behaviour
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Detail::World::Scope scope;
    TheWorld().RefreshBehaviour(this);
}

bool Behaviour::IsActiveAndEnabled() const {
    const Engine::GameObject* go = GameObject();
    return enabled_ && go && go->ActiveInHierarchy() && !IsDestroyed();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return TheWorld().StartRoutine(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    TheWorld().StopRoutine(this, handle);
}

void Behaviour::StopAllRoutines() {
    Detail::World::Scope scope;
    TheWorld().StopAllRoutines(this);
}

int Behaviour::RunningRoutineCount() const {
    return routineCount_;
}

}  // namespace Engine
