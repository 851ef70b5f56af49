/*
 * Update draws the curve at the current position and then advances it, while Pause and Resume only
 * disable and enable the component, which leaves time_ as it stood.
 */
#include "ui/widgets/CustomLoopAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils::UI {

void CustomLoopAnimation::Update() {
    const float scale = curve_.Evaluate(time_);
    Transform()->SetLocalScale(Engine::Vector3(scale, scale, scale));
    // A zero or negative duration would make the step infinite or backwards: hold the loop at
    // its start instead.
    if (!(duration_ > 0.0f)) {
        time_ = 0.0f;
        return;
    }
    // The step is a share of the loop: with a duration of 2 and frames of 0.5 seconds it is 0.25,
    // so the positions run 0, 0.25, 0.5, 0.75 and then 0 again. What goes past 1 is dropped, not
    // carried over.
    time_ += Engine::Time::UnscaledDeltaTime() / duration_;
    if (time_ >= 1.0f) time_ = 0.0f;
}

void CustomLoopAnimation::Pause() {
    Transform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    SetEnabled(false);
}

void CustomLoopAnimation::Resume() {
    SetEnabled(true);
}

void CustomLoopAnimation::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("curve", curve_);
    visitor.Field("duration", duration_);
    visitor.Field("time", time_);
}

void CustomLoopAnimation::DeclareType(Engine::Reflect::TypeBuilder<CustomLoopAnimation>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Utils::UI
