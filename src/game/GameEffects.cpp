#include "game/GameEffects.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

void NearMiss::Start() {
    Rect = GetComponent<Engine::UI::RectTransform>();
}

void NearMiss::Update() {
    if (!Rect || !MovingTarget) return;
    const float dt = Engine::Time::DeltaTime();
    if (glm::length(Transform()->Position() - MovingTarget->Position()) > 1.0f) {
        Rect->SetAnchoredPosition(glm::mix(Rect->AnchoredPosition(), MovingTarget->AnchoredPosition(),
                                           std::clamp(dt * 5.0f, 0.0f, 1.0f)));
        return;
    }
    if (delaytime > 0.0f) delaytime -= dt;
    if (delaytime <= 0.0f) Engine::Destroy(GameObject());
}

void ScalePulsatorAnimation::Start() {
    startSize = Transform()->LocalScale();
}

void ScalePulsatorAnimation::Update() {
    if (!Animated) return;
    const Engine::Vector3 target = startSize * (forward ? 1.0f + Size : 1.0f - Size);
    const Engine::Vector3 scale = Transform()->LocalScale();
    if (glm::length(scale - target) < 0.3f) {
        forward = !forward;
        return;
    }
    Transform()->SetLocalScale(
        glm::mix(scale, target, std::clamp(Engine::Time::DeltaTime() * Speed, 0.0f, 1.0f)));
}
