#pragma once
// A component's declared fields as a record, for the entry points that take one.

#include "platform/engine/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace Engine::Reflect {

inline RecordRef FieldsOf(Component& component) {
    return RecordRef{&component,
                     [](void* p, FieldVisitor& v) { static_cast<Component*>(p)->VisitFields(v); }};
}

}  // namespace Engine::Reflect
