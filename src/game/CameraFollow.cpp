#include "game/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

void CameraFollow::Start() {
    position = Transform()->Position();
    if (auto* camera = Engine::Render::Camera::Main())
        camera->SetFieldOfView(FieldOfViewFor(camera->Aspect(), scaleFov));
}

void CameraFollow::ShakeScreen() {
    shakeEffect = true;
    shakeCounter = 0.0f;
    shakeCounts = 0;
}

void CameraFollow::Update() {
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform* t = Transform();
    if (shakeEffect) {
        shakeCounter += dt;
        if (shakeCounter > 0.02f) {
            shakeCounter = 0.0f;
            ++shakeCounts;
            auto& random = Engine::Device::Random::Default();
            const Engine::Vector3 jitter(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                         random.Range(-1.0f, 1.0f));
            t->SetPosition(position + jitter * 0.03f);
        }
        t->SetPosition(glm::mix(t->Position(), position, std::clamp(dt, 0.0f, 1.0f)));
        if (shakeCounts >= SHAKE_JITTERS) shakeEffect = false;
        return;
    }
    if (FollowTarget) position.z = FollowTarget->Position().z - Distance;
    const float k = std::fabs(t->Position().z - position.z) * 0.5f;
    t->SetPosition(glm::mix(t->Position(), position, std::clamp(dt * std::max(1.0f, k) * Speed, 0.0f, 1.0f)));
}
