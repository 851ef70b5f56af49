#include "PaintballScenes.h"

#include "StartupLoadingBar.h"
#include "StatusPanel.h"
#include "apps/launch/StartupReport.h"
#include "game/GameScene.h"
#include "game/Loading.h"
#include "platform/assets/PrefabAsset.h"
#include "platform/assets/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/reflect/Instantiate.h"
#include "rewards/sdk/QuarvexBootstrap.h"

namespace Paintball {

void PaintballScenes::Register() {
    Engine::SceneManager::RegisterBuilder(LOADING_SCENE, BuildLoadingScene);
    Engine::SceneManager::RegisterBuilder(Loading::GAME_SCENE, BuildGameScene);
}

void PaintballScenes::BuildLoadingScene(Engine::Scene& scene) {
    Loading::Build(scene);
    StartupLoadingBar::Build(scene);
}

void PaintballScenes::BuildGameScene(Engine::Scene& scene) {
    // Awake runs once the whole scene is built, in creation order: the bootstrap starts the
    // application before the report joins it.
    Engine::GameObject* fortune = scene.CreateObject("Fortune");
    // The fortune-wheel button lives under the object the bootstrap shows while the programme runs.
    if (auto button =
            Engine::Assets::Resources::Load<Engine::Assets::PrefabAsset>("Prefabs/FortuneWheelButton");
        button != nullptr && button->Root() != nullptr)
        Engine::Instantiate(button->Root(), fortune);
    Engine::GameObject* rewards = scene.CreateObject("Quarvex");
    rewards->AddComponent<QuarvexSDK::QuarvexBootstrap>()->Fortune = fortune;
    scene.CreateObject("Startup Report")->AddComponent<Launch::StartupReport>();
    StatusPanel::Build(scene);
    // The game shares the status panel's camera and interface canvas.
    Engine::GameObject* camera = nullptr;
    Engine::GameObject* canvas = nullptr;
    for (Engine::GameObject* root : scene.RootGameObjects()) {
        if (root->Name() == "Main Camera") camera = root;
        if (root->Name() == "Canvas") canvas = root;
    }
    GameScene::Build(scene, camera, canvas);
}

}  // namespace Paintball
