/*
 * Plays one state of an Animator at a chosen normalized time. Queries and commands get the
 * animator from Anim(), and do nothing or answer false when it returns null. The two Evaluate
 * overloads differ in how they pick the state, by name or by index into stateHashes_, and both end
 * in Play on layer 0.
 */
#include "ui/utils/ManualAnimator.h"

#include "platform/engine/Mathf.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils {

Engine::Render::Animator* ManualAnimator::Anim() {
    // Repeated on each call while the handle is empty, so an animator added later can still be
    // found; the warning below repeats too.
    if (anim_.Get() == nullptr) anim_ = GetComponent<Engine::Render::Animator>();
    Engine::Render::Animator* anim = anim_.Get();
    if (anim == nullptr) Engine::Log::Warning("ManualAnimator on " + Name() + ": no animator to drive");
    return anim;
}

bool ManualAnimator::IsAnimating() {
    Engine::Render::Animator* anim = Anim();
    return anim != nullptr && anim->Enabled();
}

void ManualAnimator::SetIsAnimating(bool animating) {
    if (Engine::Render::Animator* anim = Anim()) anim->SetEnabled(animating);
}

float ManualAnimator::Normalize(float time) {
    if (time < 0.0f) return 0.0f;
    if (Engine::Mathf::Approximately(time, 1.0f)) return 0.999f;
    return time;
}

void ManualAnimator::Evaluate(float timeNormalized, const std::string& stateName) {
    if (Engine::Render::Animator* anim = Anim()) anim->Play(stateName, 0, Normalize(timeNormalized));
}

void ManualAnimator::Evaluate(float timeNormalized, int stateIndex) {
    // While stateHashes_ is empty, even the default index 0 is refused.
    if (stateIndex < 0 || static_cast<std::size_t>(stateIndex) >= stateHashes_.size()) {
        Engine::Log::Warning("ManualAnimator on " + Name() + ": no state at index " +
                             std::to_string(stateIndex) + " (" + std::to_string(stateHashes_.size()) +
                             " states)");
        return;
    }
    Engine::Render::Animator* anim = Anim();
    if (anim == nullptr) return;
    // An end time becomes 0.99 here, which Normalize leaves alone, so this overload stops at 0.99
    // and the one by name at 0.999.
    const float time = Engine::Mathf::Approximately(timeNormalized, 1.0f) ? 0.99f : timeNormalized;
    anim->Play(stateHashes_[static_cast<std::size_t>(stateIndex)], 0, Normalize(time));
}

void ManualAnimator::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("anim", anim_);
    visitor.Field("stateNames", stateNames_);
    visitor.Field("stateHashes", stateHashes_);
}

void ManualAnimator::DeclareType(Engine::Reflect::TypeBuilder<ManualAnimator>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Utils
