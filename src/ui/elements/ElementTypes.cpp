#include "ui/elements/ElementTypes.h"

#include "platform/ui/UiTypes.h"
#include "ui/elements/Element.h"
#include "ui/elements/ElementSet.h"
#include "ui/elements/InfiniteElementSet.h"

namespace Brevanto::Utils::UI {

void RegisterElementTypes(Engine::Reflect::Registry& registry) {
    Engine::UI::RegisterTypes(registry);
    registry.Register<Element>("Brevanto.Utils.UI.Element");
    registry.Register<ElementSet>("Brevanto.Utils.UI.ElementSet");
    registry.Register<InfiniteElementSet>("Brevanto.Utils.UI.InfiniteElementSet");
}

}  // namespace Brevanto::Utils::UI
