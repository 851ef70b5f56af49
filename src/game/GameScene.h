#pragma once
// The game scene's world, made in code: the road and drum templates with their ring variants,
// the player, the camera rig, the light, the palettes and catalogues, the level controller, the
// analytics component and the interface. Everything drawn is generated here.

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

class LevelSystem;

class GameScene {
public:
    struct Parts {
        LevelSystem* level = nullptr;
        Engine::GameObject* player = nullptr;
        Engine::GameObject* camera = nullptr;
        Engine::GameObject* canvas = nullptr;
    };
    // Builds into the scene; `camera` and `canvas` are used when given (else made).
    static Parts Build(Engine::Scene& scene, Engine::GameObject* camera = nullptr,
                       Engine::GameObject* canvas = nullptr);

    // The templates, each made under `parent`.
    static Engine::GameObject* MakeRoadPiece(Engine::GameObject* parent);
    static Engine::GameObject* MakeDrum(Engine::GameObject* parent);
    static Engine::GameObject* MakeBall(Engine::GameObject* parent);
};
