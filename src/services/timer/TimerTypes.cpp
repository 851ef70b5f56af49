#include "services/timer/TimerTypes.h"

#include "core/ModuleTraits.h"
#include "services/timer/FrameTimer.h"

namespace Brevanto::FrameTimer {

void RegisterTimerTypes(Engine::Reflect::Registry& registry) {
    using Core::ModuleTraits;
    registry.Register<FrameTimer>("Brevanto.FrameTimer.FrameTimer")
        .Base<Core::BehaviourModule>()
        .Implements<Core::ITimer>()
        .Trait(ModuleTraits::DEFAULT_MODULE)
        .Trait(ModuleTraits::DISALLOW_CUSTOM_MODULE_BEHAVIOURS);
}

}  // namespace Brevanto::FrameTimer
