#pragma once
// Registers the product's own offer wall, the offer-wall receiver, their records and the
// offer-wall configuration assets with the type registry.

#include "platform/reflect/Registry.h"

namespace Brevanto::Quarvex {

void RegisterOfferWallTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::Quarvex
