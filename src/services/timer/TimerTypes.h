#pragma once
// Registers the frame timer with the type registry (modules are made by type name).

#include "platform/reflect/Registry.h"

namespace Brevanto::FrameTimer {

void RegisterTimerTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::FrameTimer
