#pragma once
// Registers the consent module and its configuration asset.

#include "platform/reflect/Registry.h"

namespace Brevanto::Privacy {

void RegisterPrivacyTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::Privacy
