#pragma once
// The loading scene's script: loads "GameScene" in the background with activation held back,
// turns a light and blinks three dots meanwhile, and once the load has reached 90 % fades a
// cover in while slowing the animation down; when the cover is nearly opaque it lets
// "GameScene" activate, and the engine replaces the loading scene by it.

#include "platform/engine/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace Engine {
class AsyncOperation;
class Scene;
}  // namespace Engine

namespace Engine::UI {
class Image;
class RectTransform;
}  // namespace Engine::UI

class Loading : public Engine::Behaviour {
public:
    static constexpr const char* GAME_SCENE = "GameScene";
    static constexpr float ACTIVATION_PROGRESS = 0.9f;
    static constexpr float FADE_STEP = 0.05f;
    static constexpr float FADE_END = 0.95f;

    // ---- scene data ----
    Engine::UI::Image* FadeImg = nullptr;
    Engine::UI::RectTransform* BGLight = nullptr;
    Engine::UI::Image* Blinker_1 = nullptr;
    Engine::UI::Image* Blinker_2 = nullptr;
    Engine::UI::Image* Blinker_3 = nullptr;
    Engine::UI::SpritePtr BlinkerBlack;
    Engine::UI::SpritePtr BlinkerWhite;

    // ---- state ----
    float rotatorSpeed = 10.0f;  // degrees per second
    float blinkerDelay = 0.2f;   // seconds between two dot changes
    int blinkerIndex = 0;
    bool blinkerForward = true;

    // Whether the cover fades in before the game scene activates (on by default). A run without
    // a window has nobody to show it to and activates the game scene as soon as it has loaded.
    static void SetFadeShown(bool shown) { FadeShown() = shown; }
    static bool& FadeShown() {
        static bool shown = true;
        return shown;
    }

    // Builds the loading scene: camera, canvas, the turning light, the title, the dots and the
    // cover, with this script on its "Loading" object.
    static Loading* Build(Engine::Scene& scene);

    // The background load of "GameScene" (none before the script started or when the scene is
    // not available).
    const Engine::AsyncOperation* Operation() const { return load_; }

    void UpdateBlinks();

    void Start() override;
    void Update() override;

private:
    Engine::Routine Blinker();
    Engine::Routine LoadGameScene();

    Engine::AsyncOperation* load_ = nullptr;
};
