/*
 * Moves the player from drum to drum, turns holds of the screen into shots and picks the colour of
 * each ball. Other code sets targets and flags through the short methods, and Update carries them
 * out over the following frames. DrumAnimatedOpened has to come before normal shooting, as it
 * refills the ammunition and sets DrumReady. Every shot, normal or super, goes through Fire, which
 * creates the ball, and then Push, which links it to the level, launches it and colours it.
 */
#include "game/PlayerSystem.h"

#include <algorithm>

#include "game/LevelSystem.h"
#include "game/PaintBall.h"
#include "game/SaveSystem.h"
#include "game/UISystem.h"
#include "platform/assets/PrefabAsset.h"
#include "platform/device/Random.h"
#include "platform/device/Vibration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Instantiate.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

bool SameColor(const Engine::Color& a, const Engine::Color& b) {
    // Compares the squared distance over all four channels, alpha included, so colours that differ
    // only by float rounding count as equal.
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

void PlayerSystem::Start() {
    // The target starts at the player's own position; otherwise Update would slide the player away
    // at once.
    MoveTargetPosition = StartPosition = Transform()->Position();
    SaveSystem* save = SaveSystem::Instance();
    if (save && save->SkinConfig && !save->SkinConfig->Skins.empty()) {
        const auto& skins = save->SkinConfig->Skins;
        // A saved index beyond the list falls back to the nearest valid one: 7 with five skins
        // gives 4.
        const int index = std::clamp(save->SelectedSkinIndex(), 0, static_cast<int>(skins.size()) - 1);
        SetSkin(skins[static_cast<std::size_t>(index)]);
    }
}

void PlayerSystem::SetSkin(const Skin& skin) {
    if (!SkinHolder || !skin.SkinTemplate || !skin.SkinTemplate->Root()) return;
    // Runs backwards because DestroyImmediate removes the child at once and would shift the
    // indices of those after it.
    for (int i = SkinHolder->ChildCount() - 1; i >= 0; --i)
        Engine::DestroyImmediate(SkinHolder->GetChild(i)->GameObject());
    Engine::Instantiate(skin.SkinTemplate->Root(), SkinHolder->GameObject());
}

void PlayerSystem::MoveToStart() {
    if (PlayerHolder) PlayerHolder->SetLocalPosition(Vector3(0.0f));
    movingToSky = false;
    Transform()->SetPosition(StartPosition);
    // The target is reset along with the position, or the next Update would slide the player back
    // to the last drum.
    MoveTargetPosition = StartPosition;
}

void PlayerSystem::SetMoveTarget(float posz) {
    MoveTargetPosition.z = posz;
}

void PlayerSystem::MoveToSky() {
    movingToSky = true;
}

void PlayerSystem::LookTocamera() {
    // Update turns the skin to 180 degrees, holds it there for about half a second and then turns
    // it back.
    lookToCamTimer = 0.0f;
    startLookToScreen = true;
}

void PlayerSystem::StartNearMissEffect() {
    // Set before the routine starts and cleared after the shot, so the super ball counts as
    // pending during the whole 1.5 s of charging.
    superBallPending_ = true;
    StartRoutine(NearMissEffect());
}

Engine::Routine PlayerSystem::NearMissEffect() {
    if (NearMissEffectEnergyCondensing) NearMissEffectEnergyCondensing->SetActive(true);
    co_await Engine::WaitForSeconds{1.5f};
    if (NearMissEffectEnergyCondensing) NearMissEffectEnergyCondensing->SetActive(false);
    // The recoil of one unit exceeds the 0.3 that Update tolerates, so the player slides back to
    // the target afterwards.
    Transform()->SetPosition(Transform()->Position() - Vector3(0.0f, 0.0f, 1.0f));
    if (Engine::GameObject* ball = Fire()) OperateSuperBall(ball);
    superBallPending_ = false;
}

void PlayerSystem::DrumAnimatedOpened() {
    DrumReady = true;
    holdedtouch = false;
    ammo = BALLS_PER_DRUM;
    ColorIndex = 0;
    SaveSystem* save = SaveSystem::Instance();
    if (!save || !save->PaintBallConfig || !Level) return;
    std::vector<Engine::Color> candidates;
    for (const PaintBallAsset& ball : save->PaintBallConfig->PaintBalls)
        if (ball.OpenLevel < Level->LevelIndex) candidates.push_back(ball.MainColor);
    // With no ball unlocked the previous fallback colours stay.
    if (candidates.empty()) return;
    auto& random = Engine::Device::Random::Default();
    const int k = random.Range(0, static_cast<int>(candidates.size()));
    noPalleteIndex = 0;
    randomColorIfNoPallete.clear();
    const Engine::Color first = candidates[static_cast<std::size_t>(k)];
    randomColorIfNoPallete.push_back(first);
    int i = 1;
    // Each candidate of another colour joins if it draws 0 to 34, until four have joined, so a
    // drum gets one to five colours. Candidates are tried in catalogue order, which favours the
    // earlier ones once the list fills up.
    for (const Engine::Color& color : candidates) {
        if (SameColor(color, first)) continue;
        const int d = random.Range(0, 100);
        if (i <= 4 && d <= 34) {
            randomColorIfNoPallete.push_back(color);
            ++i;
        }
    }
}

// A level palette takes precedence over the random colours, and white is the last resort. Both
// lists repeat from the start: ColorIndex 7 with five colours picks entry 2.
Engine::Color PlayerSystem::NextColor() {
    Engine::Color color = Engine::Color::White();
    if (CurrentPallete && !CurrentPallete->DrumColors.empty()) {
        const auto& colors = CurrentPallete->DrumColors;
        color = colors[static_cast<std::size_t>(ColorIndex % static_cast<int>(colors.size()))];
    } else if (!randomColorIfNoPallete.empty()) {
        color = randomColorIfNoPallete[static_cast<std::size_t>(
            noPalleteIndex % static_cast<int>(randomColorIfNoPallete.size()))];
        ++noPalleteIndex;
    }
    ++ColorIndex;
    return color;
}

Engine::GameObject* PlayerSystem::Fire() {
    if (!BallTemplate) return nullptr;
    Engine::GameObject* ball = BallTemplate(nullptr);
    if (!ball) return nullptr;
    ball->Transform()->SetPosition(ShootPoint ? ShootPoint->Position() : Transform()->Position());
    // The lifetime clears away balls that never hit anything.
    Engine::Destroy(ball, BALL_LIFETIME);
    return ball;
}

void PlayerSystem::Push(Engine::GameObject* ball) {
    if (auto* paint = ball->GetComponent<PaintBall>())
        paint->Level = Level ? Level->WeakAs<LevelSystem>() : Engine::WeakHandle<LevelSystem>{};
    if (auto* body = ball->GetComponent<Engine::Physics::Rigidbody>())
        body->AddForce(Vector3(0.0f, 0.0f, ShootForce));
    if (auto* renderer = ball->GetComponent<Engine::Render::Renderer>())
        renderer->Material()->SetColor(NextColor());
}

void PlayerSystem::OperatePaintBall(Engine::GameObject* ball) {
    if (Level && Level->UI && Level->UI->PanelBeforePlaying) Level->UI->PanelBeforePlaying->SetActive(false);
    Push(ball);
}

void PlayerSystem::OperateSuperBall(Engine::GameObject* ball) {
    // Size and super flag are set before Push applies the force, so the ball is complete before it
    // can touch anything.
    ball->Transform()->SetLocalScale(ball->Transform()->LocalScale() * 2.0f);
    if (auto* paint = ball->GetComponent<PaintBall>()) paint->IsSuperBall = true;
    Push(ball);
}

void PlayerSystem::Update() {
    const float dt = Engine::Time::DeltaTime();
    // Turning toward the camera and back.
    if (SkinHolder) {
        const Quaternion target = Engine::Quaternions::Euler(0.0f, startLookToScreen ? 180.0f : 0.0f, 0.0f);
        // The half second is counted only once the skin is within 5 degrees of facing the camera,
        // so the time spent turning is not part of it.
        if (startLookToScreen &&
            glm::length(SkinHolder->LocalEulerAngles() - Vector3(0.0f, 180.0f, 0.0f)) < 5.0f) {
            if (lookToCamTimer < 0.5f)
                lookToCamTimer += dt;
            else
                startLookToScreen = false;
        }
        SkinHolder->SetLocalRotation(
            Engine::Quaternions::Nlerp(SkinHolder->LocalRotation(), target, dt * 7.0f));
    }
    if (movingToSky && PlayerHolder)
        PlayerHolder->SetLocalPosition(
            glm::mix(PlayerHolder->LocalPosition(), WinMovingTarget, std::clamp(dt * 0.0625f, 0.0f, 1.0f)));
    // Sliding to the drum.
    const Vector3 position = Transform()->Position();
    const float d = glm::length(position - MoveTargetPosition);
    // Within 0.3 of the target the player stays put, which absorbs the small recoil of single
    // shots. Beyond that it covers a share of the remaining way each frame, a larger share when
    // more than 15 away; the clamp stops a long frame from overshooting.
    if (d > 0.3f)
        Transform()->SetPosition(
            glm::mix(position, MoveTargetPosition,
                     std::clamp(MovingSpeed * (dt * std::max(15.0f, d) * 0.125f), 0.0f, 1.0f)));
    // Called on every frame spent within 1.5 of the target, not just on arrival, so the level must
    // cope with repeated calls.
    if (d < 1.5f && Level) Level->PlayerOnShootPos();
    // Shooting.
    if (DrumReady) {
        if (ammo <= 0.0f) return;
        // The counter stops just past the cool-down, so after a pause the first shot comes at
        // once, but pauses save up no extra shots.
        if (shootCounter <= shootCoolDown) shootCounter += dt;
        if (holdedtouch && shootCounter > shootCoolDown && Level &&
            Level->CurrentLevelState == LevelSystem::LevelState::Playing) {
            // Either the optional callback or the interface can veto a shot; the cool-down stays
            // complete, so the shot follows as soon as both allow it.
            const bool blocked = (CanShoot && !CanShoot()) || (Level->UI && !Level->UI->CanShoot());
            if (blocked) return;
            Transform()->SetPosition(Transform()->Position() - Vector3(0.0f, 0.0f, 0.05f));
            Engine::Device::Vibration::Vibrate(20);
            if (Engine::GameObject* ball = Fire()) OperatePaintBall(ball);
            // Bonus levels use up no ammunition.
            if (Level->LevelType != LevelSystem::LevelTypes::Bonus) ammo -= 1.0f;
            shootCounter = 0.0f;
        }
    }
    // Touch: a hold that began outside the interface, until the first touch ends.
    if (Engine::Input::TouchCount() > 0) {
        const Engine::Input::Touch touch = Engine::Input::GetTouch(0);
        if (!Engine::UI::EventSystem::IsPointerOverGameObject(touch.fingerId)) holdedtouch = true;
        if (touch.phase == Engine::Input::TouchPhase::Ended) holdedtouch = false;
    }
}
