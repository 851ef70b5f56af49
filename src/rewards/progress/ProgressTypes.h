#pragma once
// Registers the progress tracker and its configuration. The core's types come first.

#include "platform/reflect/Registry.h"

namespace Brevanto::ProgressTracker {

void RegisterProgressTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::ProgressTracker
