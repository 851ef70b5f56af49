#pragma once
// Registers the rate-the-app prompt, its configuration and its record with the type registry.

#include "platform/reflect/Registry.h"

namespace Brevanto::RateUsManager {

void RegisterRateUsTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::RateUsManager
