#pragma once
// A stored reference to one module: the implementing class and the module interface by their
// registered full names, an optional template object whose module component is the module, and
// an optional configuration asset. Stored in the module manifest and in module configurations.
//
// Equality: the template links, the interface names and the implementation names are equal;
// the configuration takes no part. A link with none of the three equals no link (IsNull).

#include <cstdint>
#include <string>

#include "core/BehaviourModuleLink.h"
#include "core/IModuleFactory.h"
#include "core/ModuleConfigLink.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"

namespace Brevanto::Core {

class RuntimeModuleFactory;

class ModuleLink {
public:
    ModuleLink() = default;

    // A link naming only the interface.
    static ModuleLink Create(const Engine::Reflect::TypeInfo& interfaceType);
    template <class T>
    static ModuleLink Create() {
        return Create(RequireType<T>());
    }
    static ModuleLink Create(const Engine::Reflect::TypeInfo& implementationType,
                             const Engine::Reflect::TypeInfo& interfaceType,
                             BehaviourModuleLink behaviourLink = {}, ModuleConfigLink configLink = {});
    template <class T>
    static ModuleLink Create(const Engine::Reflect::TypeInfo& implementationType,
                             BehaviourModuleLink behaviourLink = {}, ModuleConfigLink configLink = {}) {
        return Create(implementationType, RequireType<T>(), std::move(behaviourLink), std::move(configLink));
    }
    // From the stored names, as an asset holds them.
    static ModuleLink FromNames(std::string implementationType, std::string interfaceType,
                                BehaviourModuleLink behaviourLink = {}, ModuleConfigLink configLink = {});

    const std::string& ImplementationTypeName() const { return implementationType_; }
    const std::string& InterfaceTypeName() const { return interfaceType_; }
    // The stored names resolved among the registered types; null when empty or unknown.
    const Engine::Reflect::TypeInfo* ImplementationType() const;
    const Engine::Reflect::TypeInfo* InterfaceType() const;
    bool HasImplementation() const { return ImplementationType() != nullptr; }
    const BehaviourModuleLink& BehaviourLink() const { return behaviourLink_; }
    const ModuleConfigLink& ConfigLink() const { return configLink_; }

    // A new module for this link: a clone of the template when it carries a component of the
    // interface, else through the factory shared by all links.
    ModulePtr CreateModule() const { return CreateModule(InterfaceType()); }
    ModulePtr CreateModule(const Engine::Reflect::TypeInfo* interfaceType) const;
    template <class T>
    TypedModulePtr<T> CreateModule() const {
        return IModuleFactory::Cast<T>(CreateModule(Engine::Reflect::Registry::Global().Find<T>()));
    }

    // The module the current application registered for this link (kept until the application
    // changes); null without one. std::bad_cast when it is no T.
    template <class T>
    T* GetModule() const;

    bool IsNull() const;
    bool operator==(const ModuleLink& other) const;
    // Either may be absent; an absent link equals only an absent or null one.
    static bool Equal(const ModuleLink* a, const ModuleLink* b);
    std::int32_t GetHashCode() const;
    // "Interface: I, Implementation: C, Config: name, Behaviour: name", the parts that resolve;
    // "empty" when none does.
    std::string ToString() const;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor);

    static RuntimeModuleFactory& SharedFactory();

private:
    template <class T>
    static const Engine::Reflect::TypeInfo& RequireType();
    IModule* FindRegisteredModule() const;

    std::string implementationType_;
    std::string interfaceType_;
    BehaviourModuleLink behaviourLink_;
    ModuleConfigLink configLink_;

    // Caches: resolved types (dropped whenever the names may have changed) and the module found
    // for the application of the given generation.
    mutable const Engine::Reflect::TypeInfo* implementationResolved_ = nullptr;
    mutable const Engine::Reflect::TypeInfo* interfaceResolved_ = nullptr;
    mutable IModule* module_ = nullptr;
    mutable std::uint64_t moduleGeneration_ = 0;
};

template <class T>
const Engine::Reflect::TypeInfo& ModuleLink::RequireType() {
    const Engine::Reflect::TypeInfo* type = Engine::Reflect::Registry::Global().Find<T>();
    if (type == nullptr) throw std::invalid_argument("A module link names an unregistered type");
    return *type;
}

template <class T>
T* ModuleLink::GetModule() const {
    IModule* module = FindRegisteredModule();
    if (module == nullptr) return nullptr;
    T* typed = dynamic_cast<T*>(module);
    if (typed == nullptr) throw std::bad_cast();
    return typed;
}

}  // namespace Brevanto::Core
