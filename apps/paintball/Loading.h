#pragma once
// The loading scene's script: loads "GameScene" in the background with activation held back
// and lets it activate once the load has reached 90 %, when the engine replaces the loading
// scene by it.

#include "platform/engine/Behaviour.h"

class Loading : public Engine::Behaviour {
public:
    static constexpr const char* GAME_SCENE = "GameScene";
    static constexpr float ACTIVATION_PROGRESS = 0.9f;

    void Start() override;

private:
    Engine::Routine LoadGameScene();
};
