#pragma once
// Weak handles to scene objects and components as visitor fields (references).

#include <type_traits>
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/reflect/FieldVisitor.h"

namespace Engine::Reflect {

template <>
struct FieldTraits<WeakHandle<GameObject>> {
    using Handle = WeakHandle<GameObject>;
    static void Visit(FieldVisitor& v, std::string_view name, Handle& value) {
        ObjectRef ref;
        ref.slot = &value;
        ref.getObject = [](const void* slot) { return static_cast<const Handle*>(slot)->Get(); };
        ref.getComponent = [](const void*) -> Component* { return nullptr; };
        ref.clear = [](void* slot) { static_cast<Handle*>(slot)->Reset(); };
        ref.setObject = [](void* slot, GameObject* target) {
            *static_cast<Handle*>(slot) = Handle(target);
            return true;
        };
        ref.setComponent = [](void*, Component*) { return false; };
        ref.findOn = [](GameObject&) -> Component* { return nullptr; };
        v.Reference(name, ref);
    }
};

// T is a component class or an interface that components implement.
template <class T>
requires(!std::is_same_v<T, GameObject>) struct FieldTraits<WeakHandle<T>> {
    static_assert(std::is_polymorphic_v<T>, "a component reference needs a polymorphic type");
    using Handle = WeakHandle<T>;
    static Component* AsComponent(T* target) {
        if (target == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            return target;
        } else {
            return dynamic_cast<Component*>(target);
        }
    }
    static void Visit(FieldVisitor& v, std::string_view name, Handle& value) {
        ObjectRef ref;
        ref.slot = &value;
        ref.componentType = &typeid(T);
        ref.getComponent = [](const void* slot) {
            return AsComponent(static_cast<const Handle*>(slot)->Get());
        };
        ref.getObject = [](const void* slot) -> GameObject* {
            Component* component = AsComponent(static_cast<const Handle*>(slot)->Get());
            return component != nullptr ? component->Owner() : nullptr;
        };
        ref.clear = [](void* slot) { static_cast<Handle*>(slot)->Reset(); };
        ref.setObject = [](void*, GameObject*) { return false; };
        ref.setComponent = [](void* slot, Component* target) {
            auto& handle = *static_cast<Handle*>(slot);
            if (target == nullptr) {
                handle.Reset();
                return true;
            }
            T* typed = dynamic_cast<T*>(target);
            if (typed == nullptr) return false;
            handle = Handle(typed);
            return true;
        };
        ref.findOn = [](GameObject& object) { return AsComponent(object.GetComponent<T>()); };
        v.Reference(name, ref);
    }
};

}  // namespace Engine::Reflect
