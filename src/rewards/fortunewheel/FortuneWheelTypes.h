#pragma once
// Registers the fortune wheel's components (window, segment, button, generated picture) and
// what their templates name.

#include "platform/reflect/Registry.h"

namespace QuarvexSDK::FortuneWheel {

void RegisterFortuneWheelTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace QuarvexSDK::FortuneWheel
