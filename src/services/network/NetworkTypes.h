#pragma once
// Registers the web-download module with the type registry (modules are made by type name).

#include "platform/reflect/Registry.h"

namespace Brevanto::Network {

void RegisterNetworkTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::Network
