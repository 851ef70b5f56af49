#include "platform/engine/FrameEvents.h"

#include "platform/engine/WorldState.h"

namespace Engine {

Event<>& FrameEvents::BeforeUpdate() {
    return Detail::W().beforeUpdate;
}
Event<>& FrameEvents::FixedStep() {
    return Detail::W().fixedStep;
}
Event<>& FrameEvents::Render() {
    return Detail::W().render;
}
Event<>& FrameEvents::FrameEnd() {
    return Detail::W().frameEnd;
}

}  // namespace Engine
