/*
 * Registers the platform's UI types, then the list components under the fixed names that prefab
 * and scene files use. RegisterElementFor runs it again for each value type, so repeated calls
 * must stay harmless.
 */
#include "ui/elements/ElementTypes.h"

#include "platform/ui/UiTypes.h"
#include "ui/elements/Element.h"
#include "ui/elements/ElementSet.h"
#include "ui/elements/InfiniteElementSet.h"
#include "ui/elements/PacedElementSet.h"

namespace Brevanto::Utils::UI {

void RegisterElementTypes(Engine::Reflect::Registry& registry) {
    Engine::UI::RegisterTypes(registry);
    registry.Register<Element>("Brevanto.Utils.UI.Element");
    registry.Register<ElementSet>("Brevanto.Utils.UI.ElementSet");
    registry.Register<InfiniteElementSet>("Brevanto.Utils.UI.InfiniteElementSet");
    registry.Register<PacedElementSet>("Brevanto.Utils.UI.PacedElementSet");
}

}  // namespace Brevanto::Utils::UI
