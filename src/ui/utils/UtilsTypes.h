#pragma once
// Registers the small utilities with the type registry, so scenes and templates can name them:
// "Brevanto.Utils.Effect", ".PopText", ".ManualAnimator", "Brevanto.Utils.UI.Rotator".

#include "platform/reflect/Registry.h"

namespace Brevanto::Utils {

void RegisterUtilsTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::Utils
