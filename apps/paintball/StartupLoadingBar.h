#pragma once
// The game's loading bar: a progress bar with the version label along the bottom of the screen,
// made with the loading scene and kept across the switch to "GameScene", so it follows the whole
// start-up. The switch itself fills the first tenth; the application's start-up progress fills
// the rest. Once the start-up settles, either way, the bar fills up and then hides.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Connection.h"
#include "platform/engine/Scene.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Image.h"
#include "ui/widgets/LoadingScreen.h"

namespace Paintball {

class StartupLoadingBar : public Engine::Behaviour {
public:
    // The share of the bar the scene switch fills.
    static constexpr float SCENE_SHARE = 0.1f;
    // Once the start-up has settled the bar hides when this full, or after HIDE_AFTER real seconds.
    static constexpr float FULL_ENOUGH = 0.98f;
    static constexpr float HIDE_AFTER = 1.0f;

    // Adds the bar's own canvas to `scene`; answers the screen.
    static Brevanto::Utils::UI::LoadingScreen* Build(Engine::Scene& scene);

    void Start() override;

private:
    void OnSceneLoaded(Engine::Scene* scene);
    void SetProgress(float progress);
    Engine::Routine HideWhenFull();

    Engine::WeakHandle<Brevanto::Utils::UI::LoadingScreen> screen_;
    Engine::WeakHandle<Engine::UI::Image> fill_;
    Engine::Connection sceneLoaded_;
    float shown_ = 0.0f;
};

}  // namespace Paintball
