#include "platform/reflect/Instantiate.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/HookSuspension.h"
#include "platform/log/Log.h"
#include "platform/reflect/ComponentFields.h"
#include "platform/reflect/FieldCopier.h"
#include "platform/reflect/Registry.h"

namespace Engine {

namespace {

class CloneMap final : public Reflect::IReferenceRemap {
public:
    GameObject* MapObject(GameObject* original) const override {
        auto found = objects.find(original);
        return found != objects.end() ? found->second : original;
    }
    Component* MapComponent(Component* original) const override {
        auto found = components.find(original);
        return found != components.end() ? found->second : original;
    }

    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    std::vector<std::pair<Component*, Component*>> pairs;  // original, clone; in tree order
};

std::string TypeName(const Component& component) {
    if (const auto* type = Reflect::Registry::Global().TypeOf(component)) return type->FullName();
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : typeid(component).name();
    std::free(readable);
    return name;
}

// Builds the clone of `original` under `parent`, with components but without field values.
GameObject* CloneObject(const GameObject& original, GameObject* parent, std::string name, CloneMap& map) {
    const Reflect::Registry& registry = Reflect::Registry::Global();
    GameObject* clone = GameObject::Create(std::move(name), parent);
    clone->SetTag(original.Tag());
    clone->SetLayer(original.Layer());
    clone->SetActive(original.ActiveSelf());

    Transform* originalTransform = original.Transform();
    const Transform& transformSeen = *originalTransform;
    if (typeid(transformSeen) != typeid(Transform)) {
        const Reflect::TypeInfo* type = registry.TypeOf(*originalTransform);
        if (type == nullptr || type->AddTo(*clone) == nullptr) {
            Log::Error("Cannot clone transform of unregistered type " + TypeName(*originalTransform));
        }
    }
    clone->Transform()->CopyFrom(*originalTransform);
    map.objects.emplace(&original, clone);
    map.components.emplace(originalTransform, clone->Transform());

    for (Component* component : original.Components()) {
        if (component == originalTransform) continue;
        const Reflect::TypeInfo* type = registry.TypeOf(*component);
        Component* copy = type != nullptr ? type->AddTo(*clone) : nullptr;
        if (copy == nullptr) {
            Log::Error("Cannot clone component of unregistered type " + TypeName(*component) + " on " +
                       original.Name());
            continue;
        }
        map.components.emplace(component, copy);
        map.pairs.emplace_back(component, copy);
    }
    for (GameObject* child : original.Children()) CloneObject(*child, clone, child->Name(), map);
    return clone;
}

GameObject* CloneTree(const GameObject* original, GameObject* parent, CloneMap& map) {
    if (original == nullptr || original->IsDestroyed()) {
        Log::Error("The object to instantiate is null.");
        return nullptr;
    }
    HookSuspension suspension;  // hooks run once the whole clone is in place
    GameObject* root = nullptr;
    try {
        root = CloneObject(*original, parent, original->Name() + "(Clone)", map);
        if (parent == nullptr && original->Parent() != nullptr) {
            root->Transform()->SetPositionAndRotation(original->Transform()->Position(),
                                                      original->Transform()->Rotation());
        }
        for (auto& [from, to] : map.pairs) {
            Reflect::FieldCopier::Copy(Reflect::FieldsOf(*from), Reflect::FieldsOf(*to), &map);
            if (auto* behaviour = dynamic_cast<Behaviour*>(from)) {
                static_cast<Behaviour*>(to)->SetEnabled(behaviour->Enabled());
            }
        }
    } catch (...) {
        Log::Exception(std::current_exception());
        if (root != nullptr) DestroyImmediate(root);
        return nullptr;
    }
    return root;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
    CloneMap map;
    return CloneTree(original, parent, map);
}

namespace Detail {

Component* InstantiateComponent(const Component* component, GameObject* parent) {
    if (component == nullptr || component->IsDestroyed() || component->Owner() == nullptr) {
        Log::Error("The object to instantiate is null.");
        return nullptr;
    }
    CloneMap map;
    if (CloneTree(component->Owner(), parent, map) == nullptr) return nullptr;
    auto found = map.components.find(component);
    return found != map.components.end() ? found->second : nullptr;
}

}  // namespace Detail

}  // namespace Engine
