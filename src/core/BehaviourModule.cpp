#include "core/BehaviourModule.h"

#include "core/Module.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace Brevanto::Core {

Promises::IPromisePtr<> BehaviourModule::Init() {
    if (initPromise_) return initPromise_;
    Promises::IPromisePtr<> promise = GetInitPromise();
    if (!promise) promise = Promises::Promise<>::Resolved();
    initPromise_ = promise;
    promise->Done([self = WeakAs<BehaviourModule>()] {
        BehaviourModule* module = self.Get();
        if (module == nullptr) return;
        try {
            module->OnInit();
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    });
    return promise;
}

void BehaviourModule::SetUp(IApp* app) {
    app_ = app;
    OnSetUp(app);
}

std::vector<const ModuleLink*> BehaviourModule::GetDependencies() {
    return Module::DependenciesOf(*this, app_);
}

void BehaviourModule::Unload() {
    if (Engine::GameObject* object = GameObject()) Engine::Destroy(object);
}

Promises::IPromisePtr<> BehaviourModule::GetInitPromise() {
    return Promises::Promise<>::Resolved();
}

bool BehaviourModule::Initialized() const {
    return initPromise_ && initPromise_->CurrentState() == Promises::PromiseState::Resolved;
}

}  // namespace Brevanto::Core
