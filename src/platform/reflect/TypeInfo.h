#pragma once
// The run-time descriptor of a registered type: its names, its base class and interfaces, its
// class traits, how to make one, its fields and its methods callable by name.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/reflect/FieldRefs.h"
#include "platform/reflect/Instance.h"
#include "platform/reflect/MethodInfo.h"
#include "platform/reflect/Trait.h"
#include "platform/reflect/TypeRef.h"

namespace Engine {
class GameObject;
class Component;
}  // namespace Engine

namespace Engine::Reflect {

class FieldVisitor;

class TypeInfo {
public:
    TypeInfo(std::string fullName, std::type_index id, size_t index);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    // "Brevanto.Core.FrameTimer": namespace and name, dotted.
    const std::string& FullName() const { return fullName_; }
    // "FrameTimer": the name without namespace or enclosing type.
    const std::string& ShortName() const { return shortName_; }
    std::type_index CppType() const { return id_; }
    // Position in the registration order.
    size_t Index() const { return index_; }

    bool IsInterface() const { return interface_; }
    bool IsClass() const { return !interface_; }
    bool IsAbstract() const { return abstract_; }
    // A scene component (derives from Engine::Component).
    bool IsComponent() const { return component_; }

    // The direct base class; nullptr when there is none or it is unregistered.
    const TypeInfo* Base() const { return base_ ? base_->type.info : nullptr; }
    // The interfaces this type declares directly (for an interface: the ones it extends).
    std::vector<const TypeInfo*> Interfaces() const;

    // True for the type itself, every base class and every interface reached through them.
    bool IsA(const TypeInfo& other) const { return IsA(other.id_); }
    bool IsA(const TypeInfo* other) const { return other != nullptr && IsA(other->id_); }
    bool IsA(std::type_index other) const;
    template <class T>
    bool IsA() const {
        return IsA(std::type_index(typeid(T)));
    }

    // Traits declared on this type itself.
    const std::vector<Trait>& OwnTraits() const { return traits_; }
    const Trait* OwnTrait(std::string_view name) const;
    // The trait declared on this type or, failing that, on its nearest base class that has one.
    const Trait* FindTrait(std::string_view name) const;
    bool HasTrait(std::string_view name) const { return FindTrait(name) != nullptr; }

    // Construction. Abstract types and interfaces have no constructors.
    bool CanCreate() const { return FindConstructor(MethodInfo::SignatureOf<>()) != nullptr; }
    template <class... A>
    bool CanCreateWith() const {
        return FindConstructor(MethodInfo::SignatureOf<A...>()) != nullptr;
    }
    // An empty instance when the type has no constructor for these argument types. Exceptions
    // thrown by the constructor pass through.
    Instance Create() const { return CreateWith(); }
    template <class... A>
    Instance CreateWith(A&&... arguments) const;
    // The new object as a T; nullptr when it cannot be made or is no T.
    template <class T, class... A>
    std::unique_ptr<T> CreateAs(A&&... arguments) const {
        return CreateWith(std::forward<A>(arguments)...).template Release<T>();
    }

    // Adds a new component of this type to `object`; nullptr for a type that is no concrete
    // component.
    Component* AddTo(GameObject& object) const { return addTo_ != nullptr ? addTo_(object) : nullptr; }

    // Fields: `object` points to an object of this type (for a polymorphic type the override of
    // the dynamic type runs).
    bool HasFields() const { return visit_ != nullptr; }
    void VisitFields(void* object, FieldVisitor& visitor) const {
        if (visit_ != nullptr) visit_(object, visitor);
    }
    // The object's fields as a record (one without fields for a type that declares none).
    RecordRef RecordOf(void* object) const {
        return RecordRef{object, visit_ != nullptr ? visit_ : +[](void*, FieldVisitor&) {}};
    }

    // Methods declared on this type itself, in declaration order.
    const std::vector<MethodInfo>& OwnMethods() const { return methods_; }
    // A method of this type or of its nearest base class that declares it; `declaringType`
    // receives that class.
    const MethodInfo* FindMethod(std::string_view name, const TypeInfo** declaringType = nullptr) const;

    // `object` (pointing to an object of exactly this type) seen as `target`, one of the types
    // it IsA; nullptr otherwise. The path runs through the declared bases and interfaces.
    void* Upcast(void* object, std::type_index target) const;

private:
    friend class Registry;
    template <class T>
    friend class TypeBuilder;

    struct BaseLink {
        TypeRef type;
        void* (*upcast)(void*);
    };
    struct Constructor {
        std::type_index signature;
        std::function<void*(void* arguments)> make;
    };

    const Constructor* FindConstructor(std::type_index signature) const;
    void ForEachRef(const std::function<void(TypeRef&)>& action);

    std::string fullName_;
    std::string shortName_;
    std::type_index id_;
    size_t index_;
    bool interface_ = false;
    bool abstract_ = false;
    bool component_ = false;
    std::optional<BaseLink> base_;
    std::vector<BaseLink> interfaces_;
    std::vector<Trait> traits_;
    std::vector<MethodInfo> methods_;
    std::vector<Constructor> constructors_;
    void (*destroy_)(void*) = nullptr;
    void (*visit_)(void*, FieldVisitor&) = nullptr;
    Component* (*addTo_)(GameObject&) = nullptr;
};

template <class... A>
Instance TypeInfo::CreateWith(A&&... arguments) const {
    const Constructor* constructor = FindConstructor(MethodInfo::SignatureOf<A...>());
    if (constructor == nullptr) return {};
    std::tuple<std::decay_t<A>...> packed(std::forward<A>(arguments)...);
    void* object = constructor->make(&packed);
    return Instance(this, object, destroy_);
}

template <class T>
T* Instance::As() const {
    if (object_ == nullptr) return nullptr;
    return static_cast<T*>(type_->Upcast(object_, typeid(T)));
}

template <class T>
std::unique_ptr<T> Instance::Release() {
    T* typed = As<T>();
    if (typed == nullptr) return nullptr;
    if constexpr (!std::has_virtual_destructor_v<T>) {
        if (type_->CppType() != std::type_index(typeid(T))) return nullptr;
    }
    object_ = nullptr;
    return std::unique_ptr<T>(typed);
}

}  // namespace Engine::Reflect
