#pragma once
// Declares what the registry knows about one type: base class, interfaces, traits, extra
// constructors and methods callable by name. A type may declare itself next to its class:
//
//     static void DeclareType(Engine::Reflect::TypeBuilder<FrameTimer>& type) {
//         type.Base<BehaviourModule>().Implements<ITimer>().Trait("DefaultModule");
//     }
//
// Registry::Register<T> calls it. Building a type registered before changes nothing.

#include <any>
#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/reflect/ComponentSupport.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeInfo.h"

namespace Engine::Reflect {

class Registry;

template <class T>
class TypeBuilder {
public:
    TypeBuilder(Registry& registry, TypeInfo& info, bool frozen)
        : registry_(registry), info_(info), frozen_(frozen) {}

    const TypeInfo& Info() const { return info_; }

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base class");
        if (frozen_) return *this;
        info_.base_ = TypeInfo::BaseLink{Resolve(typeid(B)), &UpcastTo<B>};
        return *this;
    }

    template <class... I>
    TypeBuilder& Implements() {
        static_assert((std::is_base_of_v<I, T> && ...), "not an interface of the type");
        if (frozen_) return *this;
        (info_.interfaces_.push_back(TypeInfo::BaseLink{Resolve(typeid(I)), &UpcastTo<I>}), ...);
        return *this;
    }

    // A marker trait, or a trait listing types (DependsOnModules and the like).
    template <class... Ts>
    TypeBuilder& Trait(std::string name) {
        if (frozen_) return *this;
        Reflect::Trait& trait = TraitSlot(std::move(name));
        trait.types_.clear();
        (trait.types_.push_back(Resolve(typeid(Ts))), ...);
        return *this;
    }

    TypeBuilder& TraitText(std::string name, std::string text) {
        if (frozen_) return *this;
        TraitSlot(std::move(name)).text_ = std::move(text);
        return *this;
    }

    TypeBuilder& TraitValue(std::string name, std::any value) {
        if (frozen_) return *this;
        TraitSlot(std::move(name)).value_ = std::move(value);
        return *this;
    }

    // A constructor taking these argument types (the parameterless one is added by itself).
    template <class... A>
    TypeBuilder& Constructor() {
        static_assert(std::is_constructible_v<T, A...>, "no such constructor");
        if (frozen_) return *this;
        AddConstructor<A...>();
        return *this;
    }

    // A member function callable by name (Registry::Invoke, listeners bound in templates).
    template <class C, class R, class... P>
    TypeBuilder& Method(std::string name, R (C::*function)(P...)) {
        return AddMethod<P...>(std::move(name), [function](T& self, std::decay_t<P>&... arguments) {
            (self.*function)(static_cast<P&&>(arguments)...);
        });
    }
    template <class C, class R, class... P>
    TypeBuilder& Method(std::string name, R (C::*function)(P...) const) {
        return AddMethod<P...>(std::move(name), [function](T& self, std::decay_t<P>&... arguments) {
            (self.*function)(static_cast<P&&>(arguments)...);
        });
    }

private:
    friend class Registry;

    template <class B>
    static void* UpcastTo(void* object) {
        return static_cast<B*>(static_cast<T*>(object));
    }

    TypeRef Resolve(std::type_index id);

    Reflect::Trait& TraitSlot(std::string name) {
        for (auto& trait : info_.traits_) {
            if (trait.Name() == name) return trait;
        }
        return info_.traits_.emplace_back(std::move(name));
    }

    template <class... A>
    void AddConstructor() {
        using Packed = std::tuple<std::decay_t<A>...>;
        info_.constructors_.push_back(TypeInfo::Constructor{
            MethodInfo::SignatureOf<A...>(), [](void* arguments) -> void* {
                auto& packed = *static_cast<Packed*>(arguments);
                return [&]<size_t... I>(std::index_sequence<I...>) {
                    return static_cast<void*>(new T(static_cast<A&&>(std::get<I>(packed))...));
                }
                (std::index_sequence_for<A...>{});
            }});
    }

    template <class... P, class F>
    TypeBuilder& AddMethod(std::string name, F call) {
        static_assert(std::is_class_v<T>);
        if (frozen_) return *this;
        using Packed = std::tuple<std::decay_t<P>...>;
        info_.methods_.emplace_back(std::move(name), MethodInfo::SignatureOf<P...>(), sizeof...(P),
                                    [call](void* self, void* arguments) {
                                        std::apply([&](auto&... a) { call(*static_cast<T*>(self), a...); },
                                                   *static_cast<Packed*>(arguments));
                                    });
        return *this;
    }

    // Facts the compiler knows: abstractness, the parameterless constructor, fields, components.
    void Setup(bool interface) {
        info_.interface_ = interface;
        info_.abstract_ = std::is_abstract_v<T> || interface;
        if constexpr (!std::is_abstract_v<T>) {
            info_.destroy_ = [](void* object) { delete static_cast<T*>(object); };
        }
        if constexpr (HasVisitFields<T>) {
            info_.visit_ = [](void* object, FieldVisitor& visitor) {
                static_cast<T*>(object)->VisitFields(visitor);
            };
        }
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            if (!interface) AddConstructor<>();
        }
        info_.component_ = ComponentSupport<T>::IsComponent;
        if (!info_.abstract_) info_.addTo_ = ComponentSupport<T>::AddTo();
    }

    Registry& registry_;
    TypeInfo& info_;
    bool frozen_;
};

}  // namespace Engine::Reflect
