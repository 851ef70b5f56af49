#pragma once
// Registers the reward-programme window, its entries, toast, open button and badge with the type
// registry. A second call changes nothing.

#include "platform/reflect/Registry.h"

namespace Brevanto::ProgressTracker::UI {

void RegisterProgressWindowTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::ProgressTracker::UI
