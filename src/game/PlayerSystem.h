#pragma once
// The player: slides along the road to the drum being played, fires a coloured paint ball
// every quarter second while the screen is held outside the interface, charges and fires the
// super ball, turns to the camera between drums and flies off after a win.

#include <functional>
#include <memory>
#include <vector>

#include "game/ColorPaletteConfig.h"
#include "game/Skin.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/MathTypes.h"

class LevelSystem;
class PaintBall;

class PlayerSystem : public Engine::Behaviour {
public:
    using Template = std::function<Engine::GameObject*(Engine::GameObject* parent)>;
    static constexpr int BALLS_PER_DRUM = 40;
    // A ball that hits nothing is gone after this long, so missed balls never pile up.
    static constexpr float BALL_LIFETIME = 4.0f;

    Engine::Transform* SkinHolder = nullptr;
    LevelSystem* Level = nullptr;
    float ShootForce = 300.0f;
    float MovingSpeed = 1.5f;
    float shootCoolDown = 0.25f;
    Template BallTemplate;
    Engine::GameObject* NearMissEffectEnergyCondensing = nullptr;
    Engine::Transform* ShootPoint = nullptr;
    Engine::Transform* PlayerHolder = nullptr;
    Engine::Vector3 WinMovingTarget{0.0f, 30.0f, 20.0f};  // local position
    bool DrumReady = false;
    float ammo = BALLS_PER_DRUM;
    std::shared_ptr<ColorPaletteConfig> CurrentPallete;
    int ColorIndex = 0;
    Engine::Vector3 MoveTargetPosition{0.0f};
    float shootCounter = 0.0f;
    std::vector<Engine::Color> randomColorIfNoPallete;
    Engine::Vector3 StartPosition{0.0f};
    int noPalleteIndex = 0;
    bool movingToSky = false;
    bool startLookToScreen = false;
    float lookToCamTimer = 0.0f;
    bool holdedtouch = false;
    // Asked before each shot: false while a screen over the game (shop, calendar) is open.
    std::function<bool()> CanShoot;

    void SetSkin(const Skin& skin);
    void MoveToStart();
    void SetMoveTarget(float posz);
    void MoveToSky();
    void LookTocamera();
    void StartNearMissEffect();
    void DrumAnimatedOpened();
    void OperatePaintBall(Engine::GameObject* ball);
    void OperateSuperBall(Engine::GameObject* ball);
    // The colour the next ball takes (and counts it).
    Engine::Color NextColor();
    bool SuperBallPending() const { return superBallPending_; }

    void Start() override;
    void Update() override;

private:
    Engine::Routine NearMissEffect();
    Engine::GameObject* Fire();
    void Push(Engine::GameObject* ball);

    bool superBallPending_ = false;
};
