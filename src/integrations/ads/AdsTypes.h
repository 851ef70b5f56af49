#pragma once
// Registers the ad modules, their configuration assets and records.

#include "platform/reflect/Registry.h"

namespace Brevanto::AdsMediator {

void RegisterAdsTypes(Engine::Reflect::Registry& registry);

}  // namespace Brevanto::AdsMediator
