/*
 * Paints a slat and moves it when a ball hits. OnPaintBall sets the colour, starts the FillMe
 * fade, tells the drum and lowers the target position; Update then carries the slat down and back.
 * Start records the resting position that both moves depend on.
 */
#include "game/DrumColorPart.h"

#include <algorithm>

#include "game/Drum.h"
#include "game/UISystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

void DrumColorPart::Start() {
    if (started_) return;
    started_ = true;
    // Despite its name, targetlocalscale holds a position.
    localpos = targetlocalscale = Transform()->LocalPosition();
    rrenderer = GetComponent<Engine::Render::Renderer>();
}

void DrumColorPart::OnPaintBall(const Engine::Color& col) {
    if (painted_) return;
    painted_ = true;
    // A hit may come before the engine calls Start; without this the resting position would still
    // be zero. The started_ flag makes the later call harmless.
    if (!started_) Start();
    if (rrenderer) {
        Engine::Render::Material* material = rrenderer->Material();
        material->SetColor("FillColor", col);
        // The fade starts at 0.5 and loses 0.04 every 0.02 s, so it takes 13 steps, about a
        // quarter of a second.
        if (material->GetFloat("MaskTiling") > 0.0f) material->SetFloat("MaskTiling", 0.5f);
        StartRoutine(FillMe());
    }
    if (auto* collider = GetComponent<Engine::Physics::Collider>()) collider->SetEnabled(false);
    if (::Drum* drum = Drum.Get()) drum->OnColorFill();
    scaleUp = true;
    targetlocalscale.y -= 0.6f;
    if (Coin && Coin->ActiveSelf()) {
        if (UISystem* ui = UISystem::Instance()) ui->SpawnMovingCoin();
        Coin->SetActive(false);
    }
}

Engine::Routine DrumColorPart::FillMe() {
    co_await Engine::WaitForSeconds{0.01f};
    while (rrenderer && rrenderer->Material()->GetFloat("MaskTiling") > 0.0f) {
        Engine::Render::Material* material = rrenderer->Material();
        material->SetFloat("MaskTiling", std::max(0.0f, material->GetFloat("MaskTiling") - 0.04f));
        co_await Engine::WaitForSeconds{0.02f};
    }
}

void DrumColorPart::Update() {
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform* t = Transform();
    if (scaleUp) {
        // The dip counts as done within 0.05 of the target, since easing only creeps closer. The
        // clamp stops a long frame overshooting: 0.2 s gives 1.6, cut to 1.
        if (glm::length(t->LocalPosition() - targetlocalscale) > 0.05f) {
            t->SetLocalPosition(
                glm::mix(t->LocalPosition(), targetlocalscale, std::clamp(dt * 8.0f, 0.0f, 1.0f)));
        } else {
            scaleUp = false;
        }
    } else {
        const Engine::Vector3 d = t->LocalPosition() - localpos;
        if (glm::dot(d, d) >= 1e-10f)
            t->SetLocalPosition(glm::mix(t->LocalPosition(), localpos, std::clamp(dt * 6.0f, 0.0f, 1.0f)));
    }
}
