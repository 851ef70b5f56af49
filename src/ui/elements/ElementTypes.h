#pragma once
// Registers the list components with the type registry, so prefab and scene files can name them
// ("Brevanto.Utils.UI.ElementSet") and templates holding them can be cloned. A second call
// changes nothing. Element classes bound to a value register themselves with RegisterElementFor.

#include <string>

#include "platform/reflect/Registry.h"
#include "ui/elements/ElementFor.h"

namespace Brevanto::Utils::UI {

void RegisterElementTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

// Registers the value-bound base ElementFor<T> under `fullName`
// (e.g. "Brevanto.Utils.UI.ElementFor<bool>") so element classes can name it as
// their base.
template <class T>
void RegisterElementFor(std::string fullName,
                        Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global()) {
    RegisterElementTypes(registry);
    registry.Register<ElementFor<T>>(std::move(fullName));
}

}  // namespace Brevanto::Utils::UI
