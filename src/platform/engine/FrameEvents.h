#pragma once
// Points in the frame where platform systems plug in (input, physics, drawing).
// Frame order: main-thread drain, time, scene operations, BeforeUpdate, fixed steps
// (FixedUpdate hooks then FixedStep, per step), Start, Update, routines, LateUpdate, Render,
// end-of-frame routines, deferred destroys, FrameEnd.

#include "platform/engine/Event.h"

namespace Engine {

class FrameEvents {
public:
    static Event<>& BeforeUpdate();
    static Event<>& FixedStep();
    static Event<>& Render();
    static Event<>& FrameEnd();
};

}  // namespace Engine
