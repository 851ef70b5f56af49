#pragma once
// The application object's working part, shared by every App<M>: the registry of modules, the
// start-up and the lookups. A registry entry is a module's start-up promise, the module and the
// link it was made from, in registration order.
//
// Start-up (Init, from App<M>::Create): the four core modules (ITimer, ISerializator,
// IServerTime, ILocalizationManager) are created first; when they have all started, or at the
// first failure among them, CoreModulesInitialized is entered and every link of the manifest is
// created in order (InitModules). Each link that settles reports the share of links settled to
// the start-up promise; the last one resolves it, ModulesInitialized is entered and OnInit runs.
// A module's missing dependencies are created first, depth first, and it starts when they have
// settled. A failed module never stops start-up: it is logged and counted.
//
// Start-up always ends: a module that waits on a module that (through others) waits on it is
// reported as a circular dependency and does not wait; exceptions thrown by a module's own
// operations count as its failure. Callbacks of a start-up whose application object is gone do
// nothing.

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/AppBase.h"
#include "core/ILogger.h"
#include "core/IModuleFactory.h"
#include "core/ModuleLink.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakHandle.h"
#include "promise/Promise.h"

namespace Brevanto::Core {

class AppInstance : public App<void> {
public:
    ~AppInstance() override;
    AppInstance(const AppInstance&) = delete;
    AppInstance& operator=(const AppInstance&) = delete;

    IBoot* Boot() override { return boot_; }
    ISerializator* Serializator() override;
    IResourcesManager* ResourcesManager() override;
    ILocalizationManager* Local() override;
    IServerTime* ServerTime() override;
    INetworkManager* Net() override;
    IRoutineManager* Routines() override;
    ITimer* Timer() override;
    IWindowsManager* WindowsManager() override;

    Promises::IPromisePtr<IModule*> CreateModule(const ModuleLink* moduleLink) override;
    IModule* GetModule(const ModuleLink* moduleLink) override;
    IModule* FindModule(ModuleTest test) override;
    IModule* FindModuleOrReport(ModuleTest test, std::type_index type) override;
    const ModuleLink* GetModuleLink(std::type_index type) override;
    using IApp::GetModule;
    using IApp::GetModuleLink;

    // Finds the registered module of the link's implementation and interface (the first one);
    // false, with both outputs cleared, for an absent link or none registered.
    bool HasModule(const ModuleLink* moduleLink, Promises::IPromisePtr<>* initPromise, IModule** module);
    // The registered modules, in registration order.
    std::vector<IModule*> Modules() const;

protected:
    AppInstance();

    // Runs once, right after ModulesInitialized has been entered and its queue has run.
    virtual void OnInit() {}

    Promises::IPromisePtr<> Init(IBoot* boot, ILogger* logger, IModuleFactory* moduleFactory, bool debugMode);
    // CreateModule of the core links, in the order ITimer, ISerializator, IServerTime,
    // ILocalizationManager.
    std::vector<Promises::IPromisePtr<IModule*>> GetCoreModulesInitPromises();
    Promises::IPromisePtr<> InitModules();
    // Unload() of every registered module, in registration order.
    void UnloadModules();

    ILogger& Logger();
    // Drops the boot, its logger and its manifest when they are this boot's (they die with it).
    void DetachBoot(const IBoot* boot);

private:
    static constexpr std::size_t NO_REQUESTER = static_cast<std::size_t>(-1);

    struct Entry {
        Promises::PromisePtr<> startup;
        IModule* module = nullptr;
        ModulePtr owner;
        Engine::WeakHandle<Engine::Component> component;
        bool isComponent = false;
        ModuleLink link;
        Promises::PromisePtr<IModule*> answer;
        // Entries this module's start-up waits on.
        std::vector<std::size_t> waitsOn;

        bool Alive() const { return !isComponent || component.Get() != nullptr; }
    };
    // Lets callbacks that outlive the application object see that it is gone.
    struct Session {
        AppInstance* app = nullptr;
    };
    struct PairHash {
        std::size_t operator()(const std::pair<const void*, const void*>& key) const noexcept {
            return std::hash<const void*>()(key.first) * 31u ^ std::hash<const void*>()(key.second);
        }
    };
    using Key = std::pair<const void*, const void*>;

    Promises::IPromisePtr<IModule*> CreateModuleFrom(const ModuleLink* moduleLink, std::size_t requester);
    std::optional<std::size_t> FindEntry(const ModuleLink& link) const;
    std::size_t Register(ModulePtr module, const ModuleLink& link, Promises::PromisePtr<IModule*> answer);
    void AddDependency(std::size_t index, const ModuleLink* dependency,
                       std::vector<Promises::IPromisePtr<>>& waits);
    // The entries from `from` to `target` along the waits of modules still starting; empty when
    // `target` cannot be reached.
    std::vector<std::size_t> WaitPath(std::size_t from, std::size_t target) const;
    void FollowStartup(const Promises::PromisePtr<IModule*>& answer, std::size_t index);
    void StartModule(std::size_t index);
    void ModuleStarted(std::size_t index);
    void ModuleFailed(std::size_t index, const std::exception_ptr& error);
    void EndCorePhase();
    void BuildLinkIndex();

    std::shared_ptr<Session> session_;

    ISerializator* serializator_ = nullptr;
    IResourcesManager* resourcesManager_ = nullptr;
    ILocalizationManager* localizationManager_ = nullptr;
    IServerTime* serverTimeManager_ = nullptr;
    INetworkManager* networkManager_ = nullptr;
    IRoutineManager* routines_ = nullptr;
    ITimer* timer_ = nullptr;
    IWindowsManager* windowsManager_ = nullptr;

    IModuleFactory* moduleFactory_ = nullptr;
    IBoot* boot_ = nullptr;
    ILogger* logger_ = nullptr;
    std::deque<Entry> modules_;
    bool initialializingStarted_ = false;
    bool debugMode_ = false;

    Promises::PromisePtr<> startup_;
    std::unordered_map<Key, std::size_t, PairHash> entryIndex_;
    std::unordered_map<std::type_index, const ModuleLink*> linkIndex_;
    bool linkIndexBuilt_ = false;
};

}  // namespace Brevanto::Core
