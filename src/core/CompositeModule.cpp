#include "core/CompositeModule.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace Brevanto::Core {

void CompositeModule::OnSetUp(IApp* app) {
    subModules_.clear();
    Engine::GameObject* object = GameObject();
    if (object == nullptr) return;
    IModule* own = object->GetComponent<IModule>();
    for (IModule* child : object->GetComponentsInChildren<IModule>()) {
        if (child != own) subModules_.emplace_back(child);
    }
    for (const auto& child : subModules_) {
        if (IModule* module = child.Get()) module->SetUp(app);
    }
}

Promises::IPromisePtr<> CompositeModule::GetInitPromise() {
    Promises::PromisePtr<> all = Promises::Promise<>::Create();
    StartSubModule(all, 0);
    return all;
}

void CompositeModule::StartSubModule(Promises::PromisePtr<> all, size_t index) {
    // Children gone with their objects are passed over.
    while (index < subModules_.size() && subModules_[index].Get() == nullptr) ++index;
    if (index >= subModules_.size()) {
        all->Resolve();
        return;
    }
    IModule* child = subModules_[index].Get();
    Promises::IPromisePtr<> started;
    try {
        started = child->Init();
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
    }
    if (!started)
        started = Promises::Promise<>::Rejected(std::make_exception_ptr(std::runtime_error("No start-up")));
    auto self = WeakAs<CompositeModule>();
    started->Done([self, all, index, child] {
        CompositeModule* composite = self.Get();
        if (composite == nullptr) {
            all->Resolve();
            return;
        }
        composite->OnSubModuleInitialized(child);
        composite->StartSubModule(all, index + 1);
    });
    started->Catch([self, all, index](const std::exception_ptr&) {
        CompositeModule* composite = self.Get();
        if (composite == nullptr) {
            all->Resolve();
            return;
        }
        composite->StartSubModule(all, index + 1);
    });
}

}  // namespace Brevanto::Core
