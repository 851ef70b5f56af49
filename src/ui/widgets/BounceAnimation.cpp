/*
 * Shrinks an object while it is pressed and grows it back on release. Click and Release each build
 * an Animate coroutine and give it to Begin, which starts it on the app's routine runner. Both
 * directions are computed from startScale_, read once in Awake, so repeated presses do not drift.
 */
#include "ui/widgets/BounceAnimation.h"

#include "core/AppBase.h"
#include "core/IApp.h"
#include "core/interfaces/IRoutineManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils::UI {

void BounceAnimation::Awake() {
    startScale_ = Transform()->LocalScale();
}

void BounceAnimation::Click() {
    // scaleDownPercent_ is used as a plain factor: 0.9 shrinks to nine tenths of the start scale.
    Begin(Animate(Engine::WeakHandle<Engine::Transform>(Transform()), startScale_,
                  startScale_ * scaleDownPercent_, animationDuration_, false));
    PlayClickSound();
    clicked_ = true;
}

void BounceAnimation::Release() {
    // A release without a press would otherwise jump to the small scale and grow back.
    if (!clicked_) return;
    Begin(Animate(Engine::WeakHandle<Engine::Transform>(Transform()), startScale_ * scaleDownPercent_,
                  startScale_, animationDuration_, true));
    clicked_ = false;
}

// Works only on its by-value parameters, which live in the coroutine frame, and fetches the target
// again after each wait.
Engine::Routine BounceAnimation::Animate(Engine::WeakHandle<Engine::Transform> target, Engine::Vector3 from,
                                         Engine::Vector3 to, float duration, bool endOnTarget) {
    float t = 0.0f;
    while (t < 1.0f) {
        Engine::Transform* transform = target.Get();
        if (transform == nullptr) co_return;  // the button went away mid-animation
        transform->SetLocalScale(from + (to - from) * t);
        // A zero duration finishes in one step rather than dividing by zero.
        t = duration > 0.0f ? t + Engine::Time::UnscaledDeltaTime() / duration : 1.0f;
        co_await Engine::NextFrame{};
    }
    // The loop writes the scale before advancing t, so steps of 0.25 write 0, 0.25, 0.5 and 0.75
    // but never 1. This last write puts a release exactly on the start scale.
    if (endOnTarget)
        if (Engine::Transform* transform = target.Get()) transform->SetLocalScale(to);
}

void BounceAnimation::Begin(Engine::Routine routine) {
    Core::IApp* app = Core::App<>::Core();
    Core::IRoutineManager* routines = app != nullptr ? app->Routines() : nullptr;
    if (routines == nullptr) {
        Engine::Log::Warning("Bounce animation on " + Name() +
                             " has no routine runner; the press is not animated");
        return;
    }
    routines->Begin(std::move(routine), currentAnimation_);
}

// Sound is optional: without a clip, an app or a sound manager the press is silent and nothing is
// logged.
void BounceAnimation::PlayClickSound() {
    if (clickSound_.IsEmpty() || !clickSound_.HasValue()) return;
    Core::IApp* app = Core::App<>::Core();
    if (app == nullptr) return;
    if (Core::ISoundManager* sound = app->GetCachedModule(soundManager_))
        sound->PlayOnce(clickSound_.Value(), Core::SoundType::SFX, 1.0f);
}

void BounceAnimation::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("animationDuration", animationDuration_);
    visitor.Field("scaleDownPercent", scaleDownPercent_);
    visitor.Field("clickSound", clickSound_);
}

void BounceAnimation::DeclareType(Engine::Reflect::TypeBuilder<BounceAnimation>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Utils::UI
