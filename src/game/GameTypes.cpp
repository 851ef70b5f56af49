/*
 * Fills a type registry with the engine's reflection, asset, render and interface types, then with
 * the game's own. Catalogues are registered on top of ScriptableAsset and components on top of
 * Behaviour, while the entries inside a catalogue stand without a base.
 */
#include "game/GameTypes.h"

#include "game/BlackDrumConfig.h"
#include "game/ColorPaletteConfig.h"
#include "game/FPSCounter.h"
#include "game/PaintBallConfig.h"
#include "game/RoadColor.h"
#include "game/RoadConfig.h"
#include "game/SaveSystem.h"
#include "game/SkinConfig.h"
#include "platform/assets/AssetTypes.h"
#include "platform/assets/ScriptableAsset.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

void RegisterGameTypes(Engine::Reflect::Registry& registry) {
    Engine::Reflect::RegisterEngineTypes(registry);
    Engine::Assets::RegisterAssetTypes(registry);
    Engine::Render::RegisterRenderTypes(registry);
    Engine::UI::RegisterTypes(registry);
    using Engine::Assets::ScriptableAsset;
    // The string is the name that scene and prefab files use for the type, so renaming a class
    // must leave its string as it is, or the files must change with it.
    registry.Register<PaintBallAsset>("PaintBallAsset");
    registry.Register<PaintBallConfig>("PaintBallConfig").Base<ScriptableAsset>();
    registry.Register<Road>("Road");
    registry.Register<RoadConfig>("RoadConfig").Base<ScriptableAsset>();
    registry.Register<Skin>("Skin");
    registry.Register<SkinConfig>("SkinConfig").Base<ScriptableAsset>();
    registry.Register<BlackDrumConfig>("BlackDrumConfig").Base<ScriptableAsset>();
    registry.Register<ColorPaletteConfig>("ColorPaletteConfig").Base<ScriptableAsset>();
    registry.Register<SaveSystem>("SaveSystem").Base<Engine::Behaviour>();
    registry.Register<RoadColor>("RoadColor").Base<Engine::Behaviour>();
    registry.Register<FPSCounter>("FPSCounter").Base<Engine::Behaviour>();
}
