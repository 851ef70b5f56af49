/*
 * Enters the utility components in a type registry under fixed names, together with the render
 * types.
 */
#include "ui/utils/UtilsTypes.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/RenderTypes.h"
#include "ui/utils/Effect.h"
#include "ui/utils/ManualAnimator.h"
#include "ui/utils/PopText.h"
#include "ui/utils/Rotator.h"

namespace Brevanto::Utils {

void RegisterUtilsTypes(Engine::Reflect::Registry& registry) {
    Engine::Render::RegisterRenderTypes(registry);
    // Scenes and templates refer to these exact strings, so changing one breaks the data that uses
    // it.
    registry.Register<Effect>("Brevanto.Utils.Effect");
    registry.Register<PopText>("Brevanto.Utils.PopText");
    registry.Register<ManualAnimator>("Brevanto.Utils.ManualAnimator");
    registry.Register<UI::Rotator>("Brevanto.Utils.UI.Rotator");
}

}  // namespace Brevanto::Utils
