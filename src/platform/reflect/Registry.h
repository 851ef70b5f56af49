#pragma once
// The type registry: every type the framework finds by name (modules, interfaces, components,
// configuration assets, records) is registered explicitly by its library's Register function, in
// one order that is also the order of enumeration. Nothing registers itself at static
// initialisation.
//
// Registration happens on the main thread before the types are used; lookups take no lock.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeInfo.h"

namespace Engine::Reflect {

class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The process-wide registry the framework uses.
    static Registry& Global();

    // Registers T under its dotted full name ("Brevanto.Core.FrameTimer") and runs
    // T::DeclareType(builder) when T has one. Registering T again answers a builder that changes
    // nothing.
    template <class T>
    TypeBuilder<T> Register(std::string fullName) {
        return RegisterAs<T>(std::move(fullName), false);
    }
    template <class T>
    TypeBuilder<T> RegisterInterface(std::string fullName) {
        return RegisterAs<T>(std::move(fullName), true);
    }

    // Lookups never throw; an empty or unknown name answers nullptr.
    // Find: the full name; then the full name before a ", Library" suffix; then the short name.
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* FindByFullName(std::string_view fullName) const;
    // The first registered type with this short name.
    const TypeInfo* FindByShortName(std::string_view shortName) const;
    const TypeInfo* Find(std::type_index id) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }

    // The descriptor of an object's dynamic type (for polymorphic types), or nullptr.
    template <class T>
    const TypeInfo* TypeOf(const T& object) const {
        return Find(std::type_index(typeid(object)));
    }
    // Whether a live object is a `type`, judged by its dynamic type's descriptor.
    template <class T>
    bool IsInstance(const T& object, const TypeInfo& type) const {
        const TypeInfo* own = TypeOf(object);
        return own != nullptr && own->IsA(type);
    }

    // Every registered type in registration order.
    const std::vector<const TypeInfo*>& Types() const { return order_; }
    size_t Count() const { return order_.size(); }

    // Calls the method `name` of the object's dynamic type (or of its nearest base that declares
    // it). False when the type is unregistered, has no such method, or the arguments do not fit.
    template <class T, class... A>
    bool Invoke(T& object, std::string_view name, A&&... arguments) const;

    // Resolves an object pointer of any static type to the object's dynamic type and its address.
    template <class T>
    std::pair<const TypeInfo*, void*> Dynamic(T& object) const;

private:
    template <class T>
    friend class TypeBuilder;

    template <class T>
    TypeBuilder<T> RegisterAs(std::string fullName, bool interface) {
        static_assert(std::is_class_v<T>, "only classes and structs are registered");
        auto [info, added] = Add(std::type_index(typeid(T)), std::move(fullName));
        TypeBuilder<T> builder(*this, *info, !added);
        if (added) {
            builder.Setup(interface);
            if constexpr (requires(TypeBuilder<T> & b) { T::DeclareType(b); }) T::DeclareType(builder);
            // Later calls on the builder may add links; they are resolved as they are made.
        }
        return builder;
    }

    std::pair<TypeInfo*, bool> Add(std::type_index id, std::string fullName);
    TypeRef Resolve(std::type_index id) const { return TypeRef{id, Find(id)}; }

    std::deque<TypeInfo> types_;
    std::vector<const TypeInfo*> order_;
    std::unordered_map<std::type_index, TypeInfo*> byId_;
    std::unordered_map<std::string, const TypeInfo*> byFullName_;
    std::unordered_map<std::string, const TypeInfo*> byShortName_;
};

template <class T>
TypeRef TypeBuilder<T>::Resolve(std::type_index id) {
    return registry_.Resolve(id);
}

template <class T>
std::pair<const TypeInfo*, void*> Registry::Dynamic(T& object) const {
    using Plain = std::remove_cv_t<T>;
    void* address;
    if constexpr (std::is_polymorphic_v<Plain>) {
        address = dynamic_cast<void*>(const_cast<Plain*>(&object));
    } else {
        address = const_cast<Plain*>(&object);
    }
    return {TypeOf(object), address};
}

template <class T, class... A>
bool Registry::Invoke(T& object, std::string_view name, A&&... arguments) const {
    auto [type, address] = Dynamic(object);
    if (type == nullptr) return false;
    const TypeInfo* declaring = nullptr;
    const MethodInfo* method = type->FindMethod(name, &declaring);
    if (method == nullptr || !method->template Accepts<A...>()) return false;
    void* self = type->Upcast(address, declaring->CppType());
    if (self == nullptr) return false;
    return method->Invoke(self, std::forward<A>(arguments)...);
}

}  // namespace Engine::Reflect
