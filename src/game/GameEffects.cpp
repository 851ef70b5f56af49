/*
 * Moves, scales and pushes interface objects frame by frame. The popup and the pulse both close a
 * share of the remaining distance in each Update, with the share clamped to 1 so that a long frame
 * can't overshoot. The confetti burst builds its pieces when its object is enabled and leaves the
 * push to a RigidbodyForce on each piece, which acts once in Start.
 */
#include "game/GameEffects.h"

#include <algorithm>

#include "platform/device/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void NearMiss::Start() {
    Rect = GetComponent<Engine::UI::RectTransform>();
}

void NearMiss::Update() {
    // Without a rect or a target the popup stays where it is and its countdown doesn't run.
    if (!Rect || !MovingTarget) return;
    const float dt = Engine::Time::DeltaTime();
    if (glm::length(Transform()->Position() - MovingTarget->Position()) > 1.0f) {
        // The share is five times the frame time: a 0.02 s frame covers a tenth of what is left,
        // and a frame of 0.2 s or more lands on the target.
        Rect->SetAnchoredPosition(glm::mix(Rect->AnchoredPosition(), MovingTarget->AnchoredPosition(),
                                           std::clamp(dt * 5.0f, 0.0f, 1.0f)));
        return;
    }
    // Counts only once the popup is within 1 of the target, so the length of the glide doesn't
    // shorten the wait.
    if (delaytime > 0.0f) delaytime -= dt;
    if (delaytime <= 0.0f) Engine::Destroy(GameObject());
}

void ScalePulsatorAnimation::Start() {
    // The size at start is the middle of the pulse; later changes of scale don't move it.
    startSize = Transform()->LocalScale();
}

void ScalePulsatorAnimation::Update() {
    if (!Animated) return;
    const Engine::Vector3 target = startSize * (forward ? 1.0f + Size : 1.0f - Size);
    const Engine::Vector3 scale = Transform()->LocalScale();
    // The distance is taken over three axes, so from size 1 with Size 0.2 the turn comes about
    // 0.173 short of 1.2 on each axis. Size times the length of startSize must exceed 0.3 for the
    // scale to move at all.
    if (glm::length(scale - target) < 0.3f) {
        forward = !forward;
        return;
    }
    Transform()->SetLocalScale(
        glm::mix(scale, target, std::clamp(Engine::Time::DeltaTime() * Speed, 0.0f, 1.0f)));
}

void RigidbodyForce::Start() {
    rigbody = GetComponent<Engine::Physics::Rigidbody2D>();
    if (!rigbody) return;
    Engine::Device::Random& random = Engine::Device::Random::Default();
    rigbody->AddForce({0.0f, static_cast<float>(random.Range(7500, 12500))});
    const float x = random.Range(-0.5f, 0.5f);
    // x gives both side and strength: -0.25 with a draw of 1600 is a push of 400 to the left.
    rigbody->AddForce({x * static_cast<float>(random.Range(1000, 2000)), 0.0f});
    rigbody->AddTorque(random.Range(-150.0f, 150.0f));
}

void ConfettiBurst::OnEnable() {
    // The colour index below is a remainder by the number of colours, which must not be zero.
    if (Colors.empty()) return;
    Engine::Device::Random& random = Engine::Device::Random::Default();
    for (int i = 0; i < Count; ++i) {
        Engine::GameObject* piece = Engine::GameObject::Create("Confetti", GameObject());
        auto* rect = piece->AddComponent<Engine::UI::RectTransform>();
        const float w = random.Range(10.0f, 18.0f);
        rect->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {random.Range(-60.0f, 60.0f), 0.0f},
                        {w, w * random.Range(0.45f, 0.8f)});
        rect->SetLocalEulerAngles({0.0f, 0.0f, random.Range(0.0f, 360.0f)});
        auto* image = piece->AddComponent<Engine::UI::Image>();
        image->SetColor(Colors[static_cast<std::size_t>(i) % Colors.size()]);
        // Flying paper must not catch presses meant for the buttons beneath it.
        image->SetRaycastTarget(false);
        // Canvas units: a push of about 10,000 sends a piece some 500 units up.
        auto* body = piece->AddComponent<Engine::Physics::Rigidbody2D>();
        body->SetMass(0.2f);
        body->SetInertia(0.5f);
        body->GravityScale = 100.0f;
        body->Drag = 0.6f;
        body->AngularDrag = 0.3f;
        // Added after the body, which its Start looks up on the same object.
        piece->AddComponent<RigidbodyForce>();
        Engine::Destroy(piece, Lifetime);
    }
}
