#include "platform/render/Light.h"

#include "platform/engine/Transform.h"
#include "platform/reflect/FieldTraits.h"

namespace Engine::Render {

// Its bases' destructors no longer count it as one (as a type test would not).
Light::~Light() {
    SetFamily(0);
}

Vector3 Light::Direction() const {
    const Engine::Transform* t = Transform();
    return t ? t->Forward() : Vectors::Forward;
}

void Light::VisitFields(Reflect::FieldVisitor& visitor) {
    visitor.Field("color", color_);
    visitor.Field("intensity", intensity_);
}

}  // namespace Engine::Render
