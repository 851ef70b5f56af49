#pragma once
// A fired ball: its first contact with a solid object decides everything (a slat is
// painted, a plank fails the level, a super ball blows the drum apart) and the ball is gone;
// every near-miss zone it passes feeds the meter.

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/WeakHandle.h"
#include "platform/physics/Collider.h"

class LevelSystem;

class PaintBall : public Engine::Behaviour, public Engine::Physics::IContactListener {
public:
    using Effect = std::function<void(const Engine::Vector3& at, const Engine::Color& color,
                                      Engine::GameObject* parent)>;

    Effect PaintEffect;      // the splash
    Effect SuperBoomEffect;  // the super ball's explosion
    Engine::WeakHandle<LevelSystem> Level;
    bool IsSuperBall = false;

    // Balls alive in the scene.
    static int LiveCount() { return live_; }
    Engine::Color BallColor() const;
    bool Spent() const { return spent_; }

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(Engine::Physics::Collider* other) override;
    void OnTriggerEnter(Engine::Physics::Collider* other) override;

private:
    void InitColorEffect(Engine::GameObject* hit);
    bool spent_ = false;
    bool counted_ = false;
    static int live_;
};
