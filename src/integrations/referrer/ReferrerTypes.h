#pragma once
// Registers the install-referrer modules.

#include "platform/reflect/Registry.h"

namespace Brevanto::AndroidReferrerProvider {

void RegisterReferrerTypes(Engine::Reflect::Registry& registry);

}  // namespace Brevanto::AndroidReferrerProvider
