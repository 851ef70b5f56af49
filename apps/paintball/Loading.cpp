/*
 * Starts a routine that loads the game scene in the background and checks its progress once a
 * frame.
 */
#include "Loading.h"

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"

void Loading::Start() {
    StartRoutine(LoadGameScene());
}

Engine::Routine Loading::LoadGameScene() {
    Engine::AsyncOperation* load = Engine::SceneManager::LoadSceneAsync(GAME_SCENE);
    // Without an operation there is nothing to poll, so the routine logs and ends.
    if (load == nullptr) {
        Engine::Log::Error(std::string("Loading: the scene \"") + GAME_SCENE + "\" is not available");
        co_return;
    }
    load->SetAllowSceneActivation(false);
    while (!load->IsDone()) {
        if (load->Progress() >= ACTIVATION_PROGRESS) load->SetAllowSceneActivation(true);
        co_await Engine::NextFrame{};
    }
}
