#pragma once
// A listener stored in template data: call method `methodName` on the component of type
// `targetType` on the object `target` (or, with no type, on the object itself: "SetActive"),
// with a fixed argument or with the event's own arguments. Methods are found by name in the
// type registry (TypeBuilder::Method), through the component's dynamic type and its bases.

#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"

namespace Engine::Reflect {
class FieldVisitor;
}

namespace Engine::UI {

// The numbers the stored data uses.
enum class PersistentListenerMode : int32_t {
    EventDefined = 0,  // the event's own arguments
    Void = 1,
    Object = 2,  // objectArgument, passed as GameObject*, Transform* or RectTransform*
    Int = 3,
    Float = 4,
    String = 5,
    Bool = 6,
};

struct PersistentCall {
    WeakHandle<GameObject> target;
    std::string targetType;  // registered type name; empty for the object itself
    std::string methodName;
    PersistentListenerMode mode = PersistentListenerMode::Void;
    WeakHandle<GameObject> objectArgument;
    int32_t intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    bool boolArgument = false;
    bool enabled = true;

    void VisitFields(Reflect::FieldVisitor& visitor);
};

namespace Detail {
// The component the call goes to, or nullptr for the object itself; `ok` is false (logged)
// when the target or its component is missing.
Component* ResolveTarget(const PersistentCall& call, bool& ok);
// Calls with the call's own argument (every mode but EventDefined).
void InvokeFixed(const PersistentCall& call);
void LogNoMethod(const PersistentCall& call);
}  // namespace Detail

}  // namespace Engine::UI
