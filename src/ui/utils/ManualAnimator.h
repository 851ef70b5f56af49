#pragma once
// ManualAnimator: drives an animation state machine by hand, to a given point of a state (a
// slider scrubbing a door open, a progress shown as a pose). The machine is the one set in the
// template or, when none is, the one on the same object, found on first use. A state index
// outside `stateHashes` and a missing machine are logged and change nothing.

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakHandle.h"
#include "platform/render/Animator.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils {

class ManualAnimator : public Engine::Behaviour {
public:
    // Whether the machine advances by itself.
    bool IsAnimating();
    void SetIsAnimating(bool animating);

    // Below 0 gives 0; about 1 gives 0.999 (the last pose, not the wrap to the first); else unchanged.
    static float Normalize(float time);

    void Evaluate(float timeNormalized, const std::string& stateName);
    void Evaluate(float timeNormalized, int stateIndex = 0);

    void SetAnimator(Engine::Render::Animator* anim) { anim_ = anim; }
    std::vector<std::string>& StateNames() { return stateNames_; }
    std::vector<int>& StateHashes() { return stateHashes_; }

    void ValidateSettings() {}
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<ManualAnimator>& type);

private:
    Engine::Render::Animator* Anim();

    Engine::WeakHandle<Engine::Render::Animator> anim_;
    std::vector<std::string> stateNames_;
    std::vector<int> stateHashes_;
};

}  // namespace Brevanto::Utils
