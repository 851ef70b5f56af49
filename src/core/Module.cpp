#include "core/Module.h"

#include "core/IApp.h"
#include "core/ModuleTraits.h"
#include "platform/log/Log.h"
#include "platform/reflect/Registry.h"

namespace Brevanto::Core {

namespace {

std::vector<const Engine::Reflect::TypeInfo*> TraitTypes(const Engine::Reflect::TypeInfo* type,
                                                         const char* trait) {
    if (type == nullptr) return {};
    const Engine::Reflect::Trait* found = type->FindTrait(trait);
    return found != nullptr ? found->Types() : std::vector<const Engine::Reflect::TypeInfo*>{};
}

}  // namespace

Module::Module() : self_(std::make_shared<Module*>(this)) {}

Module::Module(ModuleConfigLink configLink)
    : configLink_(std::move(configLink)), self_(std::make_shared<Module*>(this)) {}

Module::~Module() {
    *self_ = nullptr;
}

Promises::IPromisePtr<> Module::Init() {
    if (initPromise_) return initPromise_;
    Promises::IPromisePtr<> promise = GetInitPromise();
    if (!promise) promise = Promises::Promise<>::Resolved();
    initPromise_ = promise;
    promise->Done([self = std::weak_ptr<Module*>(self_)] {
        auto alive = self.lock();
        if (!alive || *alive == nullptr) return;
        // The hook's failure is the module's own: it must not keep the application (which
        // waits on the same promise) from seeing the start-up.
        try {
            (*alive)->OnInit();
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    });
    return promise;
}

void Module::SetUp(IApp* app) {
    app_ = app;
    OnSetUp(app);
}

std::vector<const ModuleLink*> Module::GetDependencies() {
    return DependenciesOf(*this, app_);
}

Promises::IPromisePtr<> Module::GetInitPromise() {
    return Promises::Promise<>::Resolved();
}

bool Module::Initialized() const {
    return initPromise_ && initPromise_->CurrentState() == Promises::PromiseState::Resolved;
}

bool Module::LogsEnabled() const {
    if (!configLink_.IsEmpty()) {
        if (auto config = configLink_.Value()) return config->enableDebugLog;
    }
    return EnableDebugLog();
}

void Module::Log(std::string_view message) const {
    if (LogsEnabled()) Engine::Log::Message(message);
}

void Module::LogError(std::string_view message) const {
    if (LogsEnabled()) Engine::Log::Error(message);
}

void Module::LogWarning(std::string_view message) const {
    if (LogsEnabled()) Engine::Log::Warning(message);
}

std::vector<const Engine::Reflect::TypeInfo*> Module::GetDependenciesForType(
    const Engine::Reflect::TypeInfo* moduleType) {
    return TraitTypes(moduleType, ModuleTraits::DEPENDS_ON_MODULES);
}

std::vector<const Engine::Reflect::TypeInfo*> Module::GetOtherUsedModules(
    const Engine::Reflect::TypeInfo* moduleType) {
    return TraitTypes(moduleType, ModuleTraits::USES_MODULE);
}

std::vector<const ModuleLink*> Module::DependenciesOf(const IModule& module, IApp* app) {
    std::vector<const ModuleLink*> links;
    const Engine::Reflect::TypeInfo* type = Engine::Reflect::Registry::Global().TypeOf(module);
    if (type == nullptr) return links;
    const Engine::Reflect::Trait* trait = type->FindTrait(ModuleTraits::DEPENDS_ON_MODULES);
    if (trait == nullptr) return links;
    links.reserve(trait->TypeRefs().size());
    for (const Engine::Reflect::TypeRef& ref : trait->TypeRefs()) {
        links.push_back(app != nullptr ? app->GetModuleLink(ref.id) : nullptr);
    }
    return links;
}

}  // namespace Brevanto::Core
