/*
 * Adds a turn on each update in proportion to unscaled frame time, so the speed does not depend on
 * the frame rate.
 */
#include "ui/utils/Rotator.h"

#include "platform/engine/MathTypes.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils::UI {

void Rotator::Update() {
    // At 360, a frame of 0.02 s turns 7.2 degrees.
    Transform()->Rotate(Engine::Vector3{0.0f, 0.0f, 1.0f}, speed_ * Engine::Time::UnscaledDeltaTime());
}

void Rotator::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("speed", speed_);
}

void Rotator::DeclareType(Engine::Reflect::TypeBuilder<Rotator>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Utils::UI
