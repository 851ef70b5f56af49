/*
 * Runs a drum from its opening to its filling. InitColorDrum collects and hides the slats, then
 * InitAnimation shows one variant of plank rings and reveals the slats one by one, after which the
 * player is told that the drum is open. Painted slats arrive through OnColorFill and a super ball
 * through OnSuperBallShotToDrum; both routes end in ReportFilled. ColorEuller is the rotation
 * aimed at, and Update eases the ring towards it.
 */
#include "game/Drum.h"

#include <algorithm>

#include "game/DrumColorPart.h"
#include "game/LevelSystem.h"
#include "game/PlayerSystem.h"
#include "game/Rotator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// A dropped plank ring falls under gravity until it is destroyed.
class FallAway : public Engine::Behaviour {
public:
    // Speed is added up frame by frame, so a ring drops about 11 units in the 1.5 seconds before
    // DropBlackPlanks has it destroyed.
    void Update() override {
        velocity_ -= 9.81f * Engine::Time::DeltaTime();
        Transform()->SetPosition(Transform()->Position() +
                                 Vector3(0.0f, velocity_ * Engine::Time::DeltaTime(), 0.0f));
    }

private:
    float velocity_ = 0.0f;
};
}  // namespace

void Drum::Start() {
    // Starts the target at the ring's present rotation; from zero, Update would swing the ring
    // away from its placed angle.
    if (ColorDrum) ColorEuller = ColorDrum->LocalEulerAngles();
}

// Needs at least one variant, since std::clamp requires a low bound no greater than the high one;
// InitAnimation checks this first. With 8 variants, a DiffVariant of 12 gives min(10, 7) = 7.
int Drum::ShownVariant() const {
    const int count = static_cast<int>(BlockDiffucityObjects.size());
    return std::clamp(diffucity.DiffVariant, 0, std::min(MAX_VARIANT, count - 1));
}

// LevelSystem must be set before this call, or the coins of a bonus level stay hidden. Children
// without a DrumColorPart are left alone and do not enter Drums.
void Drum::InitColorDrum(const BlockDiffucity& diff) {
    diffucity = diff;
    Drums.clear();
    for (Engine::GameObject* variant : BlockDiffucityObjects) variant->SetActive(false);
    if (!ColorDrum) return;
    ::LevelSystem* level = LevelSystem.Get();
    for (int i = 0; i < ColorDrum->ChildCount(); ++i) {
        Engine::GameObject* child = ColorDrum->GetChild(i)->GameObject();
        auto* part = child->GetComponent<DrumColorPart>();
        if (!part) continue;
        part->Drum = WeakAs<Drum>();
        if (part->Coin) part->Coin->SetActive(level && level->LevelType == ::LevelSystem::LevelTypes::Bonus);
        // 1 is the unpainted state; painting brings it down to 0.
        if (auto* renderer = child->GetComponent<Engine::Render::Renderer>())
            renderer->Material()->SetFloat("MaskTiling", 1.0f);
        child->SetActive(false);
        Drums.push_back(child);
    }
}

void Drum::InitAnimation() {
    if (drumAreOpening) return;
    drumAreOpening = true;
    if (diffucity.DiffVariant != -1 && !BlockDiffucityObjects.empty()) {
        // The clamped value is stored back, so the rotators receive the variant really shown.
        diffucity.DiffVariant = ShownVariant();
        Engine::GameObject* variant = BlockDiffucityObjects[static_cast<std::size_t>(diffucity.DiffVariant)];
        variant->SetActive(true);
        for (int i = 0; i < variant->ChildCount(); ++i)
            if (auto* rotator = variant->Child(i)->GetComponent<Rotator>())
                rotator->InitRotator(diffucity, BlackDrumConf.get());
    }
    StartRoutine(AnimateOpening());
}

// Forty slats at 0.03 s after the first 0.1 s take about 1.3 s. Drums must not change meanwhile,
// as the loop keeps its place in it across the waits.
Engine::Routine Drum::AnimateOpening() {
    co_await Engine::WaitForSeconds{0.1f};
    for (Engine::GameObject* slat : Drums) {
        slat->SetActive(true);
        co_await Engine::WaitForSeconds{0.03f};
    }
    endedPrepareAnimation = true;
    ::LevelSystem* level = LevelSystem.Get();
    if (level && level->Player) level->Player->DrumAnimatedOpened();
}

void Drum::Update() {
    // The ringless drum turns by itself, once in 6 seconds, but only after its slats are all out.
    if (diffucity.DiffVariant == -1 && endedPrepareAnimation)
        ColorEuller.y -= 60.0f * Engine::Time::DeltaTime();
    if (ColorDrum)
        ColorDrum->SetLocalRotation(Engine::Quaternions::Nlerp(ColorDrum->LocalRotation(),
                                                               Engine::Quaternions::Euler(ColorEuller),
                                                               Engine::Time::DeltaTime() * 15.0f));
}

void Drum::OnColorFill() {
    // Forty steps of 9 degrees make one full turn. The ringless drum takes no step, as Update
    // already turns it.
    if (diffucity.DiffVariant != -1) ColorEuller.y -= 9.0f;
    ++paintedCount;
    if (::LevelSystem* level = LevelSystem.Get()) level->AddScore(1);
    if (paintedCount == SLATS) ReportFilled();
}

void Drum::ReportFilled() {
    // A drum reports full once, however it got there.
    if (filledReported_) return;
    filledReported_ = true;
    if (::LevelSystem* level = LevelSystem.Get()) level->OnFilledDrum();
}

void Drum::OnSuperBallShotToDrum() {
    if (blown_ || filledReported_) return;
    // The report comes half a second later, so this flag is what stops a second super ball in
    // between.
    blown_ = true;
    const Vector3 centre = Transform()->Position();
    for (Engine::GameObject* slat : Drums) {
        if (!slat->ActiveSelf()) slat->SetActive(true);
        // Painting switches a slat's collider off, so it is switched on again here, as a trigger.
        if (auto* collider = slat->GetComponent<Engine::Physics::Collider>()) {
            collider->SetEnabled(true);
            collider->SetIsTrigger(true);
        }
        // Otherwise the part's own Update would keep pulling the slat back to its resting place.
        if (auto* part = slat->GetComponent<DrumColorPart>()) part->SetEnabled(false);
        auto* body = slat->AddComponent<Engine::Physics::Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(0.2f);
        body->AddExplosionForce(200.0f, centre, 10.0f);
        Engine::Destroy(slat, 1.0f);
    }
    if (::LevelSystem* level = LevelSystem.Get()) level->AddScore(25);
    StartRoutine(SuperBallEffect());
}

Engine::Routine Drum::SuperBallEffect() {
    co_await Engine::WaitForSeconds{0.5f};
    ReportFilled();
}

void Drum::DropBlackPlanks() {
    for (Engine::GameObject* variant : BlockDiffucityObjects) {
        if (!variant->ActiveSelf()) continue;
        // The rings fall away and stop guarding the drum.
        for (auto* collider : variant->GetComponentsInChildren<Engine::Physics::Collider>())
            collider->SetIsTrigger(true);
        for (int i = 0; i < variant->ChildCount(); ++i) {
            Engine::GameObject* ring = variant->Child(i);
            // A ring stops turning before it falls, leaving its movement to FallAway.
            if (auto* rotator = ring->GetComponent<Rotator>()) rotator->SetEnabled(false);
            ring->AddComponent<FallAway>();
        }
        Engine::Destroy(variant, 1.5f);
    }
}
