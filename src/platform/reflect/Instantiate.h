#pragma once
// Instantiate: a deep clone of a template or of a live subtree, with every component and child.
// Fields are copied through each component's field declaration; references that point inside
// the cloned subtree are pointed at the clones, references outside it are kept. No hook runs
// until the whole clone exists; then the clones of active objects run Awake and OnEnable (a
// clone made under a template stays inert). The clone's root is named like the original with
// "(Clone)" appended, as the game engine does; its local pose is the original's.
//
// Every component type of the original must be registered with the type registry
// (Registry::Global()); a component of an unregistered type is left out and logged.

#include <type_traits>

#include "platform/engine/GameObject.h"

namespace Engine {

// nullptr (logged) for a null or destroyed original.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);

namespace Detail {
// Clones the subtree of `component`'s object; answers the clone of `component`.
Component* InstantiateComponent(const Component* component, GameObject* parent);
}  // namespace Detail

// The clone of `component` inside the clone of its object's subtree.
template <class T>
T* Instantiate(const T* component, GameObject* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>, "Instantiate takes a scene object or a component");
    return dynamic_cast<T*>(Detail::InstantiateComponent(component, parent));
}

}  // namespace Engine
