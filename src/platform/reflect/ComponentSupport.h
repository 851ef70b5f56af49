#pragma once
// What the registry needs to add a component of a registered type to a scene object.

#include <type_traits>

#include "platform/engine/GameObject.h"

namespace Engine::Reflect {

template <class T>
struct ComponentSupport {
    static constexpr bool IsComponent = std::is_base_of_v<Component, T>;
    using AddFunction = Component* (*)(GameObject&);
    static AddFunction AddTo() {
        if constexpr (IsComponent && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            return [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
        } else {
            return nullptr;
        }
    }
};

}  // namespace Engine::Reflect
