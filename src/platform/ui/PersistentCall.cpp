#include "platform/ui/PersistentCall.h"

#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

void PersistentCall::VisitFields(Reflect::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("targetType", targetType);
    v.Field("methodName", methodName);
    v.Field("mode", mode);
    v.Field("objectArgument", objectArgument);
    v.Field("intArgument", intArgument);
    v.Field("floatArgument", floatArgument);
    v.Field("stringArgument", stringArgument);
    v.Field("boolArgument", boolArgument);
    v.Field("enabled", enabled);
}

namespace Detail {

Component* ResolveTarget(const PersistentCall& call, bool& ok) {
    ok = false;
    GameObject* object = call.target.Get();
    // A stored listener whose object is gone does nothing, as a missing target would.
    if (object == nullptr) return nullptr;
    if (call.targetType.empty() || call.targetType == "GameObject") {
        ok = true;
        return nullptr;
    }
    const Reflect::Registry& registry = Reflect::Registry::Global();
    const Reflect::TypeInfo* type = registry.Find(call.targetType);
    if (type == nullptr) {
        Log::Error("Listener " + call.methodName + ": no type " + call.targetType + " is registered");
        return nullptr;
    }
    for (Component* c : object->Components()) {
        const Reflect::TypeInfo* own = registry.TypeOf(*c);
        if (own != nullptr && own->IsA(*type)) {
            ok = true;
            return c;
        }
    }
    Log::Error("Listener " + call.methodName + ": '" + object->Name() + "' has no " + call.targetType);
    return nullptr;
}

void LogNoMethod(const PersistentCall& call) {
    const GameObject* object = call.target.Get();
    Log::Error("Listener " + call.methodName + ": " +
               (call.targetType.empty() ? "GameObject" : call.targetType) + " of '" +
               (object != nullptr ? object->Name() : std::string()) +
               "' has no such method for these arguments");
}

void InvokeFixed(const PersistentCall& call) {
    bool ok = false;
    Component* c = ResolveTarget(call, ok);
    if (!ok) return;
    if (c == nullptr) {
        GameObject* object = call.target.Get();
        if (call.methodName == "SetActive" && call.mode == PersistentListenerMode::Bool) {
            object->SetActive(call.boolArgument);
            return;
        }
        LogNoMethod(call);
        return;
    }
    const Reflect::Registry& registry = Reflect::Registry::Global();
    const std::string& name = call.methodName;
    bool called = false;
    switch (call.mode) {
        case PersistentListenerMode::Void:
        case PersistentListenerMode::EventDefined:
            called = registry.Invoke(*c, name);
            break;
        case PersistentListenerMode::Int:
            called = registry.Invoke(*c, name, int32_t{call.intArgument});
            break;
        case PersistentListenerMode::Float:
            called = registry.Invoke(*c, name, float{call.floatArgument});
            break;
        case PersistentListenerMode::String:
            called = registry.Invoke(*c, name, std::string(call.stringArgument));
            break;
        case PersistentListenerMode::Bool:
            called = registry.Invoke(*c, name, bool{call.boolArgument});
            break;
        case PersistentListenerMode::Object: {
            GameObject* argument = call.objectArgument.Get();
            Engine::Transform* transform = argument != nullptr ? argument->Transform() : nullptr;
            UI::RectTransform* rect = RectTransformOf(argument);
            called = registry.Invoke(*c, name, static_cast<GameObject*>(argument)) ||
                     registry.Invoke(*c, name, static_cast<Engine::Transform*>(transform)) ||
                     registry.Invoke(*c, name, static_cast<UI::RectTransform*>(rect));
            break;
        }
    }
    if (!called) LogNoMethod(call);
}

}  // namespace Detail

}  // namespace Engine::UI
