#pragma once
// BounceAnimation: the press look of a button. Click shrinks the object to scaleDownPercent of
// its rest scale over animationDuration seconds of real time (and plays the click sound when a
// sound module exists); Release grows it back to exactly the rest scale. The animations run as
// frame routines on the application's routine runner; neither stops one still running.
// Main thread only.

#include "core/AudioClipLink.h"
#include "core/interfaces/ISoundManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Routine.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils::UI {

class BounceAnimation : public Engine::Behaviour {
public:
    void Awake() override;

    void Click();
    void Release();

    bool Clicked() const { return clicked_; }
    float AnimationDuration() const { return animationDuration_; }
    void SetAnimationDuration(float seconds) { animationDuration_ = seconds; }
    float ScaleDownPercent() const { return scaleDownPercent_; }
    void SetScaleDownPercent(float fraction) { scaleDownPercent_ = fraction; }
    const Engine::Vector3& StartScale() const { return startScale_; }
    Core::AudioClipLink& ClickSound() { return clickSound_; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<BounceAnimation>& type);

private:
    // Scales from `from` to `to` over the duration; the release ends exactly on `to`.
    static Engine::Routine Animate(Engine::WeakHandle<Engine::Transform> target, Engine::Vector3 from,
                                   Engine::Vector3 to, float duration, bool endOnTarget);
    void Begin(Engine::Routine routine);
    void PlayClickSound();

    float animationDuration_ = 0.15f;
    float scaleDownPercent_ = 0.9f;
    Core::AudioClipLink clickSound_;
    Engine::RoutineHandle currentAnimation_;
    bool clicked_ = false;
    Engine::Vector3 startScale_{1.0f, 1.0f, 1.0f};
    Core::ISoundManager* soundManager_ = nullptr;
};

}  // namespace Brevanto::Utils::UI
