#pragma once
// Registers the localization module, its configuration and its record with the type registry
// (modules and configuration assets are made by type name).

#include "platform/reflect/Registry.h"

namespace Brevanto::Localization {

void RegisterLocalizationTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::Localization
