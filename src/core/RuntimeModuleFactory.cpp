#include "core/RuntimeModuleFactory.h"

#include <stdexcept>

#include "core/BehaviourModule.h"
#include "core/ModuleLink.h"
#include "core/ModuleTraits.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/reflect/Registry.h"

namespace Brevanto::Core {

namespace {

using Engine::Reflect::Registry;
using Engine::Reflect::TypeInfo;

bool Implements(const TypeInfo& type, const TypeInfo& interfaceType) {
    return type.IsClass() && &type != &interfaceType && type.IsA(interfaceType);
}

const TypeInfo& ModuleInterface() {
    const TypeInfo* type = Registry::Global().Find<IModule>();
    if (type == nullptr) throw std::logic_error("The module types are not registered");
    return *type;
}

// A plain object of `type`, with the configuration as its one argument when configurable.
// Throws what construction throws; null (object freed) when it is no module.
ModulePtr Construct(const TypeInfo& type, bool configurable, const ModuleConfigLink& configLink) {
    Engine::Reflect::Instance instance =
        configurable ? type.CreateWith(ModuleConfigLink(configLink)) : type.Create();
    if (!instance) {
        throw std::runtime_error("Cannot create an instance of " + type.FullName() +
                                 ": no matching constructor, or the class is abstract");
    }
    if (!type.IsA(ModuleInterface()))
        throw std::runtime_error("Specified cast is not valid: " + type.FullName() + " is no IModule");
    std::unique_ptr<IModule> module = instance.Release<IModule>();
    if (module == nullptr)
        throw std::runtime_error("Specified cast is not valid: " + type.FullName() + " is no IModule");
    return ModulePtr(module.release(), ModuleDeleter{true});
}

}  // namespace

ModulePtr RuntimeModuleFactory::CreateModule(const ModuleLink* moduleLink) {
    if (moduleLink == nullptr) return nullptr;
    const TypeInfo* implementation = moduleLink->ImplementationType();
    if (implementation != nullptr) {
        const bool configurable = implementation->HasTrait(ModuleTraits::CONFIGURABLE) &&
                                  !moduleLink->ConfigLink().IsEmpty() && moduleLink->ConfigLink().HasValue();
        if (implementation->IsComponent()) {
            Engine::GameObject* object = Engine::GameObject::Create(implementation->ShortName());
            Engine::Component* added = implementation->AddTo(*object);
            if (added == nullptr) {
                Engine::DestroyImmediate(object);
                Engine::Log::Exception(
                    std::runtime_error("Cannot add a component of type " + implementation->FullName()));
                return nullptr;
            }
            Engine::DontDestroyOnLoad(object);
            if (configurable) {
                if (auto* module = dynamic_cast<BehaviourModule*>(added))
                    module->SetConfig(moduleLink->ConfigLink());
            }
            const TypeInfo& moduleType = ModuleInterface();
            for (Engine::Component* component : object->Components()) {
                if (Registry::Global().IsInstance(*component, moduleType)) {
                    return ModulePtr(dynamic_cast<IModule*>(component), ModuleDeleter{false});
                }
            }
            return nullptr;
        }
        try {
            return Construct(*implementation, configurable, moduleLink->ConfigLink());
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
            return nullptr;
        }
    }
    if (const TypeInfo* interfaceType = moduleLink->InterfaceType()) {
        return CreateAnyImplementation(interfaceType, moduleLink->ConfigLink());
    }
    return nullptr;
}

ModulePtr RuntimeModuleFactory::CreateModuleFor(const TypeInfo* interfaceType) {
    return CreateAnyImplementation(interfaceType, ModuleConfigLink());
}

ModulePtr RuntimeModuleFactory::CreateAnyImplementation(const TypeInfo* interfaceType,
                                                        const ModuleConfigLink& configLink) {
    if (interfaceType == nullptr) return nullptr;
    const auto& types = Registry::Global().Types();
    for (const TypeInfo* type : types) {
        if (!Implements(*type, *interfaceType) || !type->IsComponent()) continue;
        ModuleLink link = ModuleLink::Create(*type, *interfaceType);
        ModulePtr module = CreateModule(&link);
        if (module != nullptr) {
            if (type->HasTrait(ModuleTraits::CONFIGURABLE)) {
                Registry::Global().Invoke(*module, "SetConfig", ModuleConfigLink(configLink));
            }
            return module;
        }
        break;
    }
    for (const TypeInfo* type : types) {
        if (!Implements(*type, *interfaceType) || type->IsComponent()) continue;
        try {
            if (ModulePtr module = Construct(*type, type->HasTrait(ModuleTraits::CONFIGURABLE), configLink))
                return module;
        } catch (...) {
            // A class that cannot be built is passed over; the next one may do.
        }
    }
    return nullptr;
}

const TypeInfo* RuntimeModuleFactory::FindDefaultModuleImplementation(const TypeInfo* moduleInterface) {
    if (moduleInterface == nullptr) return nullptr;
    for (const TypeInfo* type : Registry::Global().Types()) {
        if (Implements(*type, *moduleInterface) && type->HasTrait(ModuleTraits::DEFAULT_MODULE)) return type;
    }
    return nullptr;
}

}  // namespace Brevanto::Core
