#pragma once
// Registers every type an SDK application needs: the application core's, every module the
// shipped manifest names (with their configuration assets and records), and the SDK's own boot
// component, manifest, configuration and bootstrap component. An app calls this once at start-up.

#include "platform/reflect/Registry.h"

namespace QuarvexSDK {

void RegisterSdkTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace QuarvexSDK
