#include "platform/assets/AssetTypes.h"

#include "platform/assets/Resources.h"

namespace Engine::Assets {

void RegisterAssetTypes(Reflect::Registry& registry) {
    registry.Register<Asset>("Engine.Assets.Asset");
    registry.Register<ScriptableAsset>("Engine.Assets.ScriptableAsset").Base<Asset>();
    registry.Register<TextAsset>("Engine.Assets.TextAsset").Base<Asset>();
    registry.Register<Texture2D>("Engine.Assets.Texture2D").Base<Asset>();
    registry.Register<PrefabAsset>("Engine.Assets.PrefabAsset").Base<Asset>();
    registry.Register<SceneAsset>("Engine.Assets.SceneAsset").Base<Asset>();
}

}  // namespace Engine::Assets
