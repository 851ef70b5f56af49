#pragma once
// Registers the analytics hub, its service modules, their records and the AppMetrica plug-in
// component their template carries.

#include "platform/reflect/Registry.h"

namespace Brevanto::AnalyticsHub {

void RegisterAnalyticsTypes(Engine::Reflect::Registry& registry);

}  // namespace Brevanto::AnalyticsHub
