#pragma once
// A source of module links and of new modules.

#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "core/IModule.h"
#include "platform/reflect/Registry.h"

namespace Brevanto::Core {

// A plain module comes with its ownership; a scene-component module belongs to its scene object
// and is never deleted through this.
struct ModuleDeleter {
    bool owned = true;
    void operator()(IModule* module) const {
        if (owned) delete module;
    }
};
using ModulePtr = std::unique_ptr<IModule, ModuleDeleter>;
template <class T>
using TypedModulePtr = std::unique_ptr<T, ModuleDeleter>;

// An implementation that overrides CreateModule adds `using IModuleFactory::CreateModule;` to keep
// the typed form visible on its own class.
class IModuleFactory {
public:
    virtual ~IModuleFactory() = default;

    // A new module for the interface (CreateModule<T>); null when none can be made.
    virtual ModulePtr CreateModuleFor(const Engine::Reflect::TypeInfo* interfaceType) = 0;
    // A new module for the link (which may be absent), or null.
    virtual ModulePtr CreateModule(const ModuleLink* moduleLink) = 0;
    // The links this factory offers, in order. They live as long as the factory.
    virtual std::vector<const ModuleLink*> GetModuleLinks() = 0;

    // std::bad_cast (the module freed) when what was made is no T.
    template <class T>
    TypedModulePtr<T> CreateModule() {
        return Cast<T>(CreateModuleFor(Engine::Reflect::Registry::Global().Find<T>()));
    }

    template <class T>
    static TypedModulePtr<T> Cast(ModulePtr module) {
        if (module == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(module.get());
        if (typed == nullptr) throw std::bad_cast();
        ModuleDeleter deleter = module.get_deleter();
        module.release();
        return TypedModulePtr<T>(typed, deleter);
    }
};

}  // namespace Brevanto::Core
