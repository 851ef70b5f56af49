#pragma once
// CustomLoopAnimation: an idle scale loop. Each frame while enabled the object's local scale is
// the curve's value at the loop position (uniform on all three axes), then the position moves on
// by real frame time over the loop's duration and wraps to 0 at the end. Pause puts the scale
// back to 1 and stops the loop; Resume goes on from where the position stood. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/ui/AnimationCurve.h"

#include <utility>

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils::UI {

class CustomLoopAnimation : public Engine::Behaviour {
public:
    void Update() override;

    void Pause();
    void Resume();

    const Engine::UI::AnimationCurve& Curve() const { return curve_; }
    void SetCurve(Engine::UI::AnimationCurve curve) { curve_ = std::move(curve); }
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    // Position in the loop, 0 to 1.
    float Time() const { return time_; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<CustomLoopAnimation>& type);

private:
    Engine::UI::AnimationCurve curve_ = Engine::UI::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float duration_ = 1.0f;
    float time_ = 0.0f;
};

}  // namespace Brevanto::Utils::UI
