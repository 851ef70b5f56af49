/*
 * Starts the application's modules from a manifest of links and answers lookups for them. Init
 * creates four core modules first, then every link in the manifest. CreateModuleFrom and
 * AddDependency call each other to build dependencies depth first, and each module's own Init runs
 * once its waits have settled. Entries in modules_ are addressed by index, and each carries a
 * startup promise that later requests and dependents follow. Promise callbacks capture the shared
 * session_ rather than the application, and do nothing to it once session_->app is null. A module
 * that fails is logged and skipped, so start-up as a whole still finishes.
 */
#include "core/AppInstance.h"

#include <stdexcept>
#include <string>

#include "core/EngineLogger.h"
#include "core/TypeNames.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/INetworkManager.h"
#include "core/interfaces/IResourcesManager.h"
#include "core/interfaces/IRoutineManager.h"
#include "core/interfaces/ISerializator.h"
#include "core/interfaces/IServerTime.h"
#include "core/interfaces/ITimer.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/log/Log.h"
#include "promise/ExceptionMessage.h"

namespace Brevanto::Core {

namespace {

using Promises::IPromisePtr;
using Promises::Promise;
using Promises::PromisePtr;
using Promises::PromiseState;

// A link may carry no implementation type; the empty string keeps log messages buildable in that
// case.
std::string ImplementationName(const ModuleLink& link) {
    const auto* type = link.ImplementationType();
    return type != nullptr ? type->ShortName() : std::string();
}

std::string InterfaceName(const ModuleLink& link) {
    const auto* type = link.InterfaceType();
    return type != nullptr ? type->ShortName() : std::string();
}

using Promises::Failure;

// "A and B", "A, B and C".
std::string NameList(const std::vector<std::string>& names) {
    // The last separator differs from the others: with three names, i = 1 adds ", " and i = 2 adds
    // " and ", because i + 1 equals the size. A single name comes back unchanged and an empty list
    // gives an empty string.
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace

// The session holds a plain back pointer, so callbacks that copy session_ keep the Session alive
// without keeping the application alive.
AppInstance::AppInstance() : session_(std::make_shared<Session>()) {
    session_->app = this;
}

AppInstance::~AppInstance() {
    // Callbacks still pending at this point test this pointer before touching the application, so
    // clearing it turns them into no-ops.
    session_->app = nullptr;
}

// Only the boot that is currently attached can detach; a call from any other boot leaves the state
// alone. Afterwards Logger() returns the fallback, and creating a new module is rejected because
// there is no factory.
void AppInstance::DetachBoot(const IBoot* boot) {
    if (boot == nullptr || boot_ != boot) return;
    boot_ = nullptr;
    logger_ = nullptr;
    moduleFactory_ = nullptr;
}

ILogger& AppInstance::Logger() {
    // One fallback is shared by all instances, so logging works before Init and after DetachBoot.
    static EngineLogger fallback;
    return logger_ != nullptr ? *logger_ : fallback;
}

// ---- typed getters ----------------------------------------------------------------------------

ISerializator* AppInstance::Serializator() {
    return GetCachedModule(serializator_);
}
IResourcesManager* AppInstance::ResourcesManager() {
    return GetCachedModule(resourcesManager_);
}
ILocalizationManager* AppInstance::Local() {
    return GetCachedModule(localizationManager_);
}
IServerTime* AppInstance::ServerTime() {
    return GetCachedModule(serverTimeManager_);
}
INetworkManager* AppInstance::Net() {
    return GetCachedModule(networkManager_);
}
IRoutineManager* AppInstance::Routines() {
    return GetCachedModule(routines_);
}
ITimer* AppInstance::Timer() {
    return GetCachedModule(timer_);
}
IWindowsManager* AppInstance::WindowsManager() {
    return GetCachedModule(windowsManager_);
}

// ---- lookups ---------------------------------------------------------------------------------

std::optional<size_t> AppInstance::FindEntry(const ModuleLink& link) const {
    // The key pairs both types, so the same implementation registered under two interfaces counts
    // as two modules. entryIndex_ holds the first index registered for a key, which is why the
    // scan below starts just after it. A live entry is returned even if its start-up is pending or
    // has failed.
    const Key key{link.ImplementationType(), link.InterfaceType()};
    auto found = entryIndex_.find(key);
    if (found == entryIndex_.end()) return std::nullopt;
    if (modules_[found->second].Alive()) return found->second;
    // The first such module is gone with its object; a later one of the same kind may live.
    for (size_t i = found->second + 1; i < modules_.size(); ++i) {
        const Entry& entry = modules_[i];
        if (entry.Alive() && Key{entry.link.ImplementationType(), entry.link.InterfaceType()} == key)
            return i;
    }
    return std::nullopt;
}

bool AppInstance::HasModule(const ModuleLink* moduleLink, IPromisePtr<>* initPromise, IModule** module) {
    // Outputs are cleared before any early return, so a caller that ignores the result still reads
    // null. On success the promise may still be pending: being found means registered and alive,
    // not started.
    if (initPromise != nullptr) *initPromise = nullptr;
    if (module != nullptr) *module = nullptr;
    if (moduleLink == nullptr || moduleLink->IsNull()) return false;
    std::optional<size_t> index = FindEntry(*moduleLink);
    if (!index) return false;
    if (initPromise != nullptr) *initPromise = modules_[*index].startup;
    if (module != nullptr) *module = modules_[*index].module;
    return true;
}

IModule* AppInstance::GetModule(const ModuleLink* moduleLink) {
    IModule* module = nullptr;
    // The result can be ignored because module stays null unless a live entry was found.
    HasModule(moduleLink, nullptr, &module);
    return module;
}

IModule* AppInstance::FindModule(ModuleTest test) {
    // Entries are tried in registration order, so when several modules pass the test the earliest
    // registered live one wins.
    for (const Entry& entry : modules_) {
        if (entry.Alive() && test(*entry.module)) return entry.module;
    }
    return nullptr;
}

IModule* AppInstance::FindModuleOrReport(ModuleTest test, std::type_index type) {
    if (IModule* module = FindModule(test)) return module;
    Logger().LogError("Cannot get module <b>" + ShortTypeName(type) +
                      "</b>! Not ready yet. Consider adding a dependency to calling module");
    return nullptr;
}

void AppInstance::BuildLinkIndex() {
    linkIndex_.clear();
    // Set before the factory check, so a lookup made without a factory also counts as built and
    // leaves an empty index until Init resets the flag.
    linkIndexBuilt_ = true;
    if (moduleFactory_ == nullptr) return;
    // The manifest's links are fixed for the life of the application object; indexing them once
    // keeps every dependency lookup from walking the whole manifest.
    for (const ModuleLink* link : moduleFactory_->GetModuleLinks()) {
        if (link == nullptr) continue;
        // emplace keeps the first link for an interface, so manifest order decides between several
        // implementations. A link without an interface type can't be found by type.
        if (const auto* type = link->InterfaceType()) linkIndex_.emplace(type->CppType(), link);
    }
}

const ModuleLink* AppInstance::GetModuleLink(std::type_index type) {
    if (!linkIndexBuilt_) BuildLinkIndex();
    auto found = linkIndex_.find(type);
    if (found != linkIndex_.end()) return found->second;
    Logger().LogWarning("Core Link of type " + ShortTypeName(type) + " not found");
    return nullptr;
}

std::vector<IModule*> AppInstance::Modules() const {
    std::vector<IModule*> modules;
    for (const Entry& entry : modules_) {
        if (entry.Alive()) modules.push_back(entry.module);
    }
    return modules;
}

// ---- start-up --------------------------------------------------------------------------------

IPromisePtr<> AppInstance::Init(IBoot* boot, ILogger* logger, IModuleFactory* moduleFactory, bool debugMode) {
    // A repeated call gets the promise of the first start-up, and its arguments are ignored.
    if (initialializingStarted_) return InitPromise();
    debugMode_ = debugMode;
    moduleFactory_ = moduleFactory;
    boot_ = boot;
    logger_ = logger;
    initialializingStarted_ = true;
    // Forces the next lookup to rebuild the index from the factory just assigned, since an earlier
    // lookup may have indexed nothing. It has to happen before the core modules are looked up
    // below.
    linkIndexBuilt_ = false;
    startup_ = InitPromiseSource();
    SetState(AppState::Loading);
    std::vector<IPromisePtr<IModule*>> core = GetCoreModulesInitPromises();
    // Always runs on success and on failure alike, so a broken core module doesn't stop the
    // remaining modules from being started.
    Promise<>::All(core)->Always([session = session_] {
        if (session->app != nullptr) session->app->EndCorePhase();
    });
    return InitPromise();
}

std::vector<IPromisePtr<IModule*>> AppInstance::GetCoreModulesInitPromises() {
    std::vector<IPromisePtr<IModule*>> answers;
    answers.reserve(4);
    // The creation order is fixed here, but a dependency of an earlier module can bring a later
    // one forward; its own request then finds the existing entry and follows it.
    answers.push_back(CreateModule(GetModuleLink<ITimer>()));
    answers.push_back(CreateModule(GetModuleLink<ISerializator>()));
    answers.push_back(CreateModule(GetModuleLink<IServerTime>()));
    answers.push_back(CreateModule(GetModuleLink<ILocalizationManager>()));
    return answers;
}

void AppInstance::EndCorePhase() {
    SetState(AppState::CoreModulesInitialized);
    // Manifest links whose modules were created in the core phase aren't created again:
    // CreateModuleFrom finds the live entry and ties a new answer to its start-up.
    InitModules();
    startup_->Done([session = session_] {
        AppInstance* app = session->app;
        if (app == nullptr) return;
        SetState(AppState::ModulesInitialized);
        // The product's hook must not keep the boot (registered after) from hearing of the end.
        try {
            app->OnInit();
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    });
}

IPromisePtr<> AppInstance::InitModules() {
    std::vector<const ModuleLink*> links =
        moduleFactory_ != nullptr ? moduleFactory_->GetModuleLinks() : std::vector<const ModuleLink*>{};
    std::vector<IPromisePtr<IModule*>> answers;
    answers.reserve(links.size());
    // Every link is requested before any handler is attached below. A link already created as
    // another module's dependency still gets its own answer, so the number of answers equals the
    // number of links.
    for (const ModuleLink* link : links) answers.push_back(CreateModule(link));

    PromisePtr<> startup = startup_;
    if (links.empty()) {
        // With no links no handler would ever run, so the start-up promise has to be resolved
        // here.
        if (startup->CurrentState() == PromiseState::Pending) startup->Resolve();
        return InitPromise();
    }

    struct Count {
        int remaining = 0;
        int settled = 0;
        int total = 0;
        PromisePtr<> startup;
    };
    // Shared by all the handlers. remaining is set to the full number before the first handler is
    // attached, so answers that are already settled can't bring it to zero early.
    auto count = std::make_shared<Count>();
    count->remaining = static_cast<int>(links.size());
    count->total = count->remaining;
    count->startup = startup;

    for (size_t i = 0; i < links.size(); ++i) {
        if (debugMode_) Logger().Log("Trying to initialize " + links[i]->ToString());
        answers[i]->Always([session = session_, count](IModule*) {
            if (session->app == nullptr) return;
            ++count->settled;
            // A progress listener that throws must not stop the count (start-up would hang).
            try {
                // Failed modules count as settled too. With four links, the first answer to settle
                // reports 1 / 4 = 0.25 and the last reports 1.0, just before the promise resolves.
                count->startup->ReportProgress(static_cast<float>(count->settled) /
                                               static_cast<float>(count->total));
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
            --count->remaining;
            if (count->remaining <= 0 && count->startup->CurrentState() == PromiseState::Pending) {
                count->startup->Resolve();
            }
        });
        // Failures are only logged here; the handler above has its own registration and does the
        // counting.
        answers[i]->Catch([session = session_, link = links[i]](const std::exception_ptr& error) {
            AppInstance* app = session->app;
            if (app == nullptr) return;
            app->Logger().LogError("Cannot initialize module " + link->ToString() +
                                   ". Exception was thrown. Skipping...");
            app->Logger().LogException(error);
        });
    }
    return InitPromise();
}

IPromisePtr<IModule*> AppInstance::CreateModule(const ModuleLink* moduleLink) {
    return CreateModuleFrom(moduleLink, NO_REQUESTER);
}

size_t AppInstance::Register(ModulePtr module, const ModuleLink& link, PromisePtr<IModule*> answer) {
    Entry& entry = modules_.emplace_back();
    // startup is what dependents wait on, while answer belongs to the caller that caused the
    // creation. Later callers get separate answers through FollowStartup.
    entry.startup = Promise<>::Create();
    entry.module = module.get();
    // The raw pointer and the deleter must be read before module is moved into owner below. A
    // deleter that doesn't own marks an engine component, whose lifetime is tracked through a weak
    // handle instead.
    entry.isComponent = !module.get_deleter().owned;
    if (entry.isComponent)
        entry.component =
            Engine::WeakHandle<Engine::Component>(dynamic_cast<Engine::Component*>(entry.module));
    entry.owner = std::move(module);
    entry.link = link;
    entry.answer = std::move(answer);
    // Callbacks and waitsOn store this index, so entries must keep their positions for as long as
    // those are in use.
    const size_t index = modules_.size() - 1;
    // emplace leaves an existing key untouched, so a replacement for a destroyed module doesn't
    // take over the index; FindEntry reaches it by scanning forward.
    entryIndex_.emplace(Key{link.ImplementationType(), link.InterfaceType()}, index);
    return index;
}

IPromisePtr<IModule*> AppInstance::CreateModuleFrom(const ModuleLink* moduleLink, size_t requester) {
    if (moduleLink == nullptr || moduleLink->IsNull())
        return Promise<IModule*>::Rejected(Failure("Module not found!"));
    PromisePtr<IModule*> answer = Promise<IModule*>::Create();

    // A live module is never created twice for the same pair of types. If its start-up has already
    // failed, the new answer receives the same error rather than a second attempt.
    if (std::optional<size_t> found = FindEntry(*moduleLink)) {
        FollowStartup(answer, *found);
        return answer;
    }

    ModulePtr created;
    try {
        // No factory, a null result and an exception all lead to the same rejection below, and
        // nothing is registered.
        if (moduleFactory_ != nullptr) created = moduleFactory_->CreateModule(moduleLink);
    } catch (...) {
        Logger().LogException(std::current_exception());
        created = nullptr;
    }
    if (created == nullptr) {
        const std::string implementation = ImplementationName(*moduleLink);
        const std::string interface = InterfaceName(*moduleLink);
        Logger().Log("Cannot create module of type < b >" + implementation + "</ b > that implements < b >" +
                     interface + "</ b >.");
        answer->Reject(Failure("Cannot create module of type <b>" + implementation +
                               "</b> that implements <b>" + interface + "</b>."));
        return answer;
    }

    // Taken before created is moved into Register, since the pointer is needed afterwards to ask
    // for dependencies.
    IModule* module = created.get();
    std::exception_ptr setUpFailure;
    try {
        // Runs before registration, so lookups made from inside SetUp don't find this module. An
        // exception is held back until the entry exists, because ModuleFailed needs an index to
        // reject.
        module->SetUp(this);
    } catch (...) {
        setUpFailure = std::current_exception();
    }
    const size_t index = Register(std::move(created), *moduleLink, answer);
    // Recorded before this module's own dependencies are walked, so that WaitPath can see the edge
    // from the requester while the recursion is still going down.
    if (requester != NO_REQUESTER) modules_[requester].waitsOn.push_back(index);
    if (setUpFailure) {
        ModuleFailed(index, setUpFailure);
        return answer;
    }

    std::vector<const ModuleLink*> dependencies;
    try {
        dependencies = module->GetDependencies();
    } catch (...) {
        // A module that can't list its dependencies is treated as having none and is still
        // started.
        Logger().LogException(std::current_exception());
    }
    std::vector<IPromisePtr<>> waits;
    for (const ModuleLink* dependency : dependencies) AddDependency(index, dependency, waits);

    IPromisePtr<> all = Promise<>::All(waits);
    all->Done([session = session_, index] {
        if (session->app != nullptr) session->app->StartModule(index);
    });
    // Reached when a dependency that was already registered fails, as the promises made in
    // AddDependency for new ones only ever resolve. The module is started regardless and has to
    // cope with the missing dependency in its own Init.
    all->Catch([session = session_, index](const std::exception_ptr& error) {
        AppInstance* app = session->app;
        if (app == nullptr) return;
        app->Logger().LogException(error);
        app->Logger().LogError("Cannot resolve dependencies for module " +
                               app->modules_[index].link.ToString());
        app->StartModule(index);
    });
    return answer;
}

void AppInstance::AddDependency(size_t index, const ModuleLink* dependency,
                                std::vector<IPromisePtr<>>& waits) {
    if (dependency == nullptr || dependency->IsNull()) {
        Logger().Log("Cannot resolve dependency for module: " + modules_[index].link.ToString() +
                     ". Cannot find dependency!");
        return;
    }

    if (std::optional<size_t> found = FindEntry(*dependency)) {
        Entry& registered = modules_[*found];
        const ModuleLink& own = modules_[index].link;
        std::vector<const ModuleLink*> theirs;
        try {
            theirs = registered.module->GetDependencies();
        } catch (...) {
            Logger().LogException(std::current_exception());
        }
        // Catches two modules that name each other directly, and a module that names itself. The
        // dependency is dropped from the waits, so this module starts without waiting for the
        // other.
        for (const ModuleLink* link : theirs) {
            if (link != nullptr && *link == own) {
                Logger().LogError("Circular dependency detected: " + ImplementationName(*dependency) +
                                  " and " + ImplementationName(own) + " depend on each other");
                return;
            }
        }
        // A longer cycle: the dependency's start-up waits, through modules still starting, on
        // this one. Waiting for it would never end.
        if (registered.startup->CurrentState() == PromiseState::Pending) {
            // Suppose A needs B, B needs C and C needs A, registered as 0, 1 and 2. When C asks
            // for A, the call is WaitPath(0, 2), which returns 0, 1, 2, and the log names "A, B
            // and C". C then skips the wait, which lets B and then A start.
            std::vector<size_t> path = WaitPath(*found, index);
            if (!path.empty()) {
                std::vector<std::string> names;
                for (size_t step : path) names.push_back(ImplementationName(modules_[step].link));
                Logger().LogError("Circular dependency detected: " + NameList(names) +
                                  " depend on each other");
                return;
            }
        }
        waits.push_back(registered.startup);
        modules_[index].waitsOn.push_back(*found);
        return;
    }

    // Stands in for the new dependency in the waits. Every branch below resolves it, even on
    // failure, so the dependent module isn't held up.
    PromisePtr<> waited = Promise<>::Create();
    waits.push_back(waited);
    IPromisePtr<IModule*> created = CreateModuleFrom(dependency, index);
    created->Done([session = session_, waited](IModule* module) {
        if (session->app == nullptr || module == nullptr) {
            waited->Resolve();
            return;
        }
        IPromisePtr<> again;
        try {
            // The module's Init has already run in StartModule by the time created resolves, so it
            // must tolerate this second call. A null promise counts as done here, whereas
            // StartModule treats it as a failure.
            again = module->Init();
        } catch (...) {
            again = Promise<>::Rejected(std::current_exception());
        }
        if (!again) again = Promise<>::Resolved();
        again->Done([waited] { waited->Resolve(); });
        again->Catch([session, waited](const std::exception_ptr& error) {
            if (session->app != nullptr) session->app->Logger().LogException(error);
            waited->Resolve();
        });
    });
    created->Catch([session = session_, waited, dependency, index](const std::exception_ptr& error) {
        if (AppInstance* app = session->app) {
            app->Logger().LogException(error);
            app->Logger().LogError("Cannot resolve dependency " + dependency->ToString() + " for module " +
                                   app->modules_[index].link.ToString());
        }
        waited->Resolve();
    });
}

// Depth-first search along waitsOn, returning the indices from one module to the other with both
// ends included, or an empty list if there is no route. It finds a path, not necessarily the
// shortest.
std::vector<size_t> AppInstance::WaitPath(size_t from, size_t target) const {
    std::vector<size_t> parent(modules_.size(), NO_REQUESTER);
    std::vector<char> seen(modules_.size(), 0);
    std::vector<size_t> stack{from};
    seen[from] = 1;
    while (!stack.empty()) {
        const size_t current = stack.back();
        stack.pop_back();
        for (size_t next : modules_[current].waitsOn) {
            if (next >= modules_.size() || seen[next]) continue;
            // A module that has settled no longer holds anyone up, so routes through it can't
            // cause a deadlock.
            if (next != target && modules_[next].startup->CurrentState() != PromiseState::Pending) continue;
            seen[next] = 1;
            parent[next] = current;
            if (next == target) {
                std::vector<size_t> path{target};
                // Walks the parents back from the target and inserts at the front, which puts the
                // path in waiting order. The start has no parent, so NO_REQUESTER ends the loop.
                for (size_t step = current; step != NO_REQUESTER; step = parent[step])
                    path.insert(path.begin(), step);
                return path;
            }
            stack.push_back(next);
        }
    }
    return {};
}

void AppInstance::FollowStartup(const PromisePtr<IModule*>& answer, size_t index) {
    Entry& entry = modules_[index];
    IModule* module = entry.module;
    // If start-up has already settled, the answer takes that outcome; otherwise it settles
    // together with the entry.
    entry.startup->Done([answer, module] { answer->Resolve(module); });
    entry.startup->Catch([answer](const std::exception_ptr& error) { answer->Reject(error); });
}

void AppInstance::StartModule(size_t index) {
    Entry& entry = modules_[index];
    // Dependencies may take a while to settle, and an engine component can be destroyed in the
    // meantime.
    if (!entry.Alive()) {
        ModuleFailed(
            index, Failure("Module " + ImplementationName(entry.link) + " was destroyed before it started"));
        return;
    }
    IPromisePtr<> started;
    try {
        started = entry.module->Init();
    } catch (...) {
        started = Promise<>::Rejected(std::current_exception());
    }
    if (!started)
        started =
            Promise<>::Rejected(Failure("Module " + ImplementationName(entry.link) + " has no start-up"));
    started->Done([session = session_, index] {
        if (session->app != nullptr) session->app->ModuleStarted(index);
    });
    started->Catch([session = session_, index](const std::exception_ptr& error) {
        if (session->app != nullptr) session->app->ModuleFailed(index, error);
    });
}

void AppInstance::ModuleStarted(size_t index) {
    Entry& entry = modules_[index];
    // Only the first outcome counts; an answer that has already settled isn't resolved again.
    if (entry.answer->CurrentState() != PromiseState::Pending) return;
    // Copies are taken because resolving runs callbacks that may register more modules, after
    // which the entry reference might no longer be usable.
    PromisePtr<IModule*> answer = entry.answer;
    PromisePtr<> startup = entry.startup;
    IModule* module = entry.module;
    answer->ReportProgress(1.0f);
    // The creator's answer resolves before startup, so its handlers are notified ahead of
    // dependents waiting on the entry.
    answer->Resolve(module);
    startup->Resolve();
    if (debugMode_) Logger().Log(ShortTypeName(std::type_index(typeid(*module))) + " initialized");
}

void AppInstance::ModuleFailed(size_t index, const std::exception_ptr& error) {
    Entry& entry = modules_[index];
    if (entry.startup->CurrentState() != PromiseState::Pending) return;
    PromisePtr<IModule*> answer = entry.answer;
    PromisePtr<> startup = entry.startup;
    Logger().LogException(error);
    // startup is rejected first, so modules waiting on this entry hear of the failure before the
    // original requester. The entry stays registered, and later requests for it are rejected with
    // the same error.
    startup->Reject(error);
    if (answer->CurrentState() == PromiseState::Pending) answer->Reject(error);
}

void AppInstance::UnloadModules() {
    // Runs in registration order, so a module is unloaded before the dependencies that were
    // created on its behalf. Live modules whose start-up failed are unloaded too, while destroyed
    // components are skipped. Entries remain in modules_ afterwards.
    for (size_t i = 0; i < modules_.size(); ++i) {
        Entry& entry = modules_[i];
        if (entry.Alive()) entry.module->Unload();
    }
}

}  // namespace Brevanto::Core
