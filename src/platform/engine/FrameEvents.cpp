#include "platform/engine/FrameEvents.h"

#include "platform/engine/WorldState.h"

namespace Engine {

Event<>& FrameEvents::BeforeUpdate() {
    return Detail::TheWorld().beforeUpdate;
}
Event<>& FrameEvents::FixedStep() {
    return Detail::TheWorld().fixedStep;
}
Event<>& FrameEvents::Render() {
    return Detail::TheWorld().render;
}
Event<>& FrameEvents::FrameEnd() {
    return Detail::TheWorld().frameEnd;
}

}  // namespace Engine
