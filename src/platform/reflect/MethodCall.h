#pragma once
// A call of a method by name, stored in template data: which object, optionally which
// component type on it, and the method's name. Button listeners declared in prefab files are
// lists of these. The target is looked up at each call, so a destroyed target is skipped.

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/reflect/FieldVisitor.h"

namespace Engine::Reflect {

struct MethodCall {
    WeakHandle<GameObject> target;
    // Full or short registered name; empty: the first component whose type has the method.
    std::string component;
    std::string method;

    void VisitFields(FieldVisitor& v) {
        v.Field("target", target);
        v.Field("component", component);
        v.Field("method", method);
    }

    // Calls the parameterless method on the first fitting component of the target. False when
    // the target is gone or nothing on it has such a method.
    bool Invoke() const;
};

}  // namespace Engine::Reflect
