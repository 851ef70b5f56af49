#pragma once
// Registers the toolkit's small widgets with the type registry, so templates can name them
// ("Brevanto.Utils.UI.AsyncButton"). A second call changes nothing.

#include "platform/reflect/Registry.h"

namespace Brevanto::Utils::UI {

void RegisterWidgetTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::Utils::UI
