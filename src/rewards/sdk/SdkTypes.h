#pragma once
// Registers the reward SDK's types (and, first, the application core's): its boot component and
// its manifest class. Call once at start-up.

#include "platform/reflect/Registry.h"

namespace QuarvexSDK {

void RegisterSdkTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace QuarvexSDK
