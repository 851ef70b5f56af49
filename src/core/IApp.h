#pragma once
// The application object as every module reaches it: the start-up promise, the boot, the typed
// getters of the framework's own modules, module creation and the lookups.
//
//   GetModule<T>()          the first registered module that is a T, or null; never logs.
//   GetCachedModule<T>(c)   c when set; else the first registered T, kept in c; when there is
//                           none the application's logger gets an error, on every such call.
//   GetModule<T>(link)      the module registered for the link, as a T.
//   GetModuleLink<T>()      the manifest's first link whose interface is T, or null (warned).

#include <typeindex>
#include <typeinfo>

#include "core/IModule.h"
#include "platform/reflect/Registry.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

class IBoot;
class ISerializator;
class IResourcesManager;
class ILocalizationManager;
class IServerTime;
class INetworkManager;
class IRoutineManager;
class ITimer;
class IWindowsManager;

class IApp {
public:
    // Whether a module is of the type a lookup asks for.
    using ModuleTest = bool (*)(IModule& module);

    virtual ~IApp() = default;

    virtual Promises::IPromisePtr<> Ready() = 0;
    virtual IBoot* Boot() = 0;
    virtual ISerializator* Serializator() = 0;
    virtual IResourcesManager* ResourcesManager() = 0;
    virtual ILocalizationManager* Local() = 0;
    virtual IServerTime* ServerTime() = 0;
    virtual INetworkManager* Net() = 0;
    virtual IRoutineManager* Routines() = 0;
    virtual ITimer* Timer() = 0;
    virtual IWindowsManager* WindowsManager() = 0;

    // Creates, registers and starts the link's module, or answers the registered one.
    virtual Promises::IPromisePtr<IModule*> CreateModule(const ModuleLink* moduleLink) = 0;
    // The module registered for the link (same implementation and interface), or null.
    virtual IModule* GetModule(const ModuleLink* moduleLink) = 0;
    // The first registered module passing the test, in registration order.
    virtual IModule* FindModule(ModuleTest test) = 0;
    // The same; when none passes, the "Cannot get module" error names `type`.
    virtual IModule* FindModuleOrReport(ModuleTest test, std::type_index type) = 0;
    // The manifest's first link whose interface is `type`; null after the "Core Link" warning.
    virtual const ModuleLink* GetModuleLink(std::type_index type) = 0;
    const ModuleLink* GetModuleLink(const Engine::Reflect::TypeInfo& type) {
        return GetModuleLink(type.CppType());
    }

    template <class T>
    T* GetModule() {
        return dynamic_cast<T*>(FindModule(&IsA<T>));
    }
    template <class T>
    T* GetCachedModule(T*& cachedModule) {
        if (cachedModule != nullptr) return cachedModule;
        cachedModule = dynamic_cast<T*>(FindModuleOrReport(&IsA<T>, std::type_index(typeid(T))));
        return cachedModule;
    }
    // std::bad_cast when the registered module is no T.
    template <class T>
    T* GetModule(const ModuleLink* moduleLink) {
        IModule* module = GetModule(moduleLink);
        if (module == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(module);
        if (typed == nullptr) throw std::bad_cast();
        return typed;
    }
    template <class T>
    const ModuleLink* GetModuleLink() {
        return GetModuleLink(std::type_index(typeid(T)));
    }

private:
    template <class T>
    static bool IsA(IModule& module) {
        return dynamic_cast<T*>(&module) != nullptr;
    }
};

}  // namespace Brevanto::Core
