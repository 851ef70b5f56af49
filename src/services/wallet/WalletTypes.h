#pragma once
// Registers the wallet module. The core's types (RegisterCoreTypes) come first.

#include "platform/reflect/Registry.h"

namespace Brevanto::WalletManager {

void RegisterWalletTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::WalletManager
