#pragma once
// The game's two scenes: the loading scene (its "Loading" object loads "GameScene") and
// "GameScene", which for now holds the reward programme's bootstrap with its Fortune object
// and the start-up report.

#include "platform/engine/Scene.h"

namespace Paintball {

class PaintballScenes {
public:
    static constexpr const char* LOADING_SCENE = "Loading";

    // Registers both builders with the scene manager.
    static void Register();

    static void BuildLoadingScene(Engine::Scene& scene);
    static void BuildGameScene(Engine::Scene& scene);
};

}  // namespace Paintball
