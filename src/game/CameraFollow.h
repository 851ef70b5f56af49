#pragma once
// The main camera: fits its field of view to the screen once, follows its target along z,
// and shakes for the super shot.

#include "platform/engine/Behaviour.h"
#include "platform/engine/MathTypes.h"

class CameraFollow : public Engine::Behaviour {
public:
    static constexpr float fovRatio = 0.486f;
    static constexpr int SHAKE_JITTERS = 56;

    Engine::Transform* FollowTarget = nullptr;
    float Distance = 9.0f;
    float Speed = 5.0f;
    float scaleFov = 10.0f;
    Engine::Vector3 position{0.0f};
    bool shakeEffect = false;
    float shakeCounter = 0.0f;
    int shakeCounts = 0;

    static float FieldOfViewFor(float aspect, float scaleFov) {
        return 47.0f - scaleFov * (aspect - fovRatio);
    }
    void ShakeScreen();

    void Start() override;
    void Update() override;
};
