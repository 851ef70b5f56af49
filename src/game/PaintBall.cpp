/*
 * Turns a ball's physics contacts into game events: it tells the slat its colour, the drum of a
 * super shot, or the level of a fail or near miss. A solid contact marks the ball spent and
 * destroys it, while trigger zones leave it flying.
 */
#include "game/PaintBall.h"

#include "game/Drum.h"
#include "game/DrumColorPart.h"
#include "game/LevelSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"

int PaintBall::live_ = 0;

void PaintBall::Awake() {
    counted_ = true;
    ++live_;
}

void PaintBall::OnDestroy() {
    // Only a ball that Awake counted is subtracted, and only once, so the count cannot drift below
    // zero.
    if (counted_) --live_;
    counted_ = false;
}

Engine::Color PaintBall::BallColor() const {
    if (auto* renderer = GetComponent<Engine::Render::Renderer>())
        if (const auto* material = renderer->DrawMaterial()) return material->Color();
    return Engine::Color::White();
}

void PaintBall::OnCollisionEnter(Engine::Physics::Collider* other) {
    // Only the first contact counts: it paints, fails or blows a drum, never two of them.
    if (spent_) return;
    spent_ = true;
    Engine::GameObject* hit = other->GameObject();
    const bool slat = hit->CompareTag("ColorDrum");
    const bool plank = hit->CompareTag("BlockDrum");
    if (IsSuperBall) {
        if (slat || plank) {
            if (SuperBoomEffect) SuperBoomEffect(Transform()->Position(), BallColor(), nullptr);
            if (auto* drum = hit->GetComponentInParent<Drum>(true)) drum->OnSuperBallShotToDrum();
        }
        Engine::Destroy(GameObject());
        return;
    }
    if (slat) {
        if (auto* part = hit->GetComponent<DrumColorPart>()) part->OnPaintBall(BallColor());
        InitColorEffect(hit);
    }
    // The lines below still read this ball's colour and position, so they rely on Destroy taking
    // effect later, not at once.
    Engine::Destroy(GameObject());
    if (plank) {
        InitColorEffect(hit);
        if (LevelSystem* level = Level.Get()) level->GameFail();
    }
}

void PaintBall::OnTriggerEnter(Engine::Physics::Collider* other) {
    // A ball that has already hit something earns no more near misses while it waits to be
    // destroyed.
    if (spent_) return;
    if (other->CompareTag("NearMiss"))
        if (LevelSystem* level = Level.Get()) level->NearMiss();
}

void PaintBall::InitColorEffect(Engine::GameObject* hit) {
    if (!PaintEffect) return;
    Engine::Color color = BallColor();
    color.a += 1.0f;
    PaintEffect(Transform()->Position() + Engine::Vector3(0.0f, 0.2f, -1.0f), color, hit);
}
