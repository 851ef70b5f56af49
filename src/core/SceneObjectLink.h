#pragma once
// A link to a scene-object template (a prefab file).

#include "core/LinkTo.h"
#include "platform/assets/PrefabAsset.h"

namespace Brevanto::Core {

class SceneObjectLink : public LinkTo<Engine::Assets::PrefabAsset> {
public:
    using LinkTo<Engine::Assets::PrefabAsset>::LinkTo;
};

}  // namespace Brevanto::Core
