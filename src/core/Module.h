#pragma once
// Module: the base of modules that are plain objects. It serves the operations of IModule for
// the module interface a concrete class declares:
//
//     class WalletManager : public Module, public IWalletManager { ... };
//
// Init calls GetInitPromise once and keeps its promise; OnInit runs once, after that start-up
// resolved (never after a rejection). A configurable module has one constructor, taking its
// ModuleConfigLink; any other has a parameterless one. Main thread only.

#include <memory>
#include <string_view>
#include <vector>

#include "core/IModule.h"
#include "core/ModuleConfigLink.h"
#include "promise/Promise.h"

namespace Engine::Reflect {
class TypeInfo;
}

namespace Brevanto::Core {

class Module : public virtual IModule {
public:
    ~Module() override;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    Promises::IPromisePtr<> Init() final;
    void SetUp(IApp* app) final;
    // One link per type of the class's "DependsOnModules" trait, in order: the manifest link
    // whose interface is that type, or null.
    std::vector<const ModuleLink*> GetDependencies() override;
    void Unload() override {}

    // The stored start-up promise; null before the first Init.
    Promises::IPromisePtr<> InitPromise() const { return initPromise_; }
    void SetConfig(ModuleConfigLink configLink) { configLink_ = std::move(configLink); }
    // The configuration asset as a T; null without a link, a value, or when it is no T.
    template <class T>
    std::shared_ptr<T> GetModuleConfig() const {
        return std::dynamic_pointer_cast<T>(configLink_.Value());
    }

    // The types of the "DependsOnModules" (or "UsesModule") trait of a type, in order.
    static std::vector<const Engine::Reflect::TypeInfo*> GetDependenciesForType(
        const Engine::Reflect::TypeInfo* moduleType);
    static std::vector<const Engine::Reflect::TypeInfo*> GetOtherUsedModules(
        const Engine::Reflect::TypeInfo* moduleType);

    // What both module bases answer for GetDependencies: the links for the trait's types of the
    // object's own registered class, asked of `app` (none without an application).
    static std::vector<const ModuleLink*> DependenciesOf(const IModule& module, IApp* app);

protected:
    Module();
    explicit Module(ModuleConfigLink configLink);

    // The application object (set by SetUp).
    IApp* App() const { return app_; }
    // Whether this module logs when it has no configuration to say so.
    virtual bool EnableDebugLog() const { return false; }
    virtual void OnSetUp(IApp* /*app*/) {}
    virtual void OnInit() {}
    // The module's start-up work; the base answers a resolved promise.
    virtual Promises::IPromisePtr<> GetInitPromise();

    // The start-up promise exists and has resolved.
    bool Initialized() const;
    // The configuration's enableDebugLog when there is one, else EnableDebugLog().
    bool LogsEnabled() const;
    // To the engine's log, unchanged, when LogsEnabled().
    void Log(std::string_view message) const;
    void LogError(std::string_view message) const;
    void LogWarning(std::string_view message) const;

    const ModuleConfigLink& ConfigLink() const { return configLink_; }

private:
    Promises::IPromisePtr<> initPromise_;
    IApp* app_ = nullptr;
    ModuleConfigLink configLink_;
    // Lets a start-up callback that outlives the module see that it is gone.
    std::shared_ptr<Module*> self_;
};

}  // namespace Brevanto::Core
