#include "platform/reflect/MethodCall.h"

#include "platform/reflect/Registry.h"

namespace Engine::Reflect {

bool MethodCall::Invoke() const {
    GameObject* object = target.Get();
    if (object == nullptr || method.empty()) return false;
    const Registry& registry = Registry::Global();
    const TypeInfo* wanted = nullptr;
    if (!component.empty()) {
        wanted = registry.Find(component);
        if (wanted == nullptr) return false;
    }
    // A copy: the method may add or remove components.
    std::vector<Component*> components = object->Components();
    for (Component* candidate : components) {
        if (wanted != nullptr && !registry.IsInstance(*candidate, *wanted)) continue;
        if (registry.Invoke(*candidate, method)) return true;
    }
    return false;
}

}  // namespace Engine::Reflect
