#pragma once
// Registers the reward-programme list entries with the type registry. A second call changes
// nothing.

#include "platform/reflect/Registry.h"

namespace Brevanto::ProgressTracker::UI {

void RegisterProgressWindowTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::ProgressTracker::UI
