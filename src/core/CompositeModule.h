#pragma once
// A scene-object module whose object carries child modules: the module components on its own
// object and on the active objects below it (itself left out), in hierarchy order. They are set
// up with the application but never registered with it; the composite's start-up starts them one
// after another and resolves once each has settled, whether it started or failed.

#include <vector>

#include "core/BehaviourModule.h"
#include "platform/engine/WeakHandle.h"

namespace Brevanto::Core {

class CompositeModule : public BehaviourModule {
protected:
    CompositeModule() = default;

    void OnSetUp(IApp* app) override;
    Promises::IPromisePtr<> GetInitPromise() override;
    // Called for each child whose start-up resolved, just before the next child starts.
    virtual void OnSubModuleInitialized(IModule* /*subModule*/) {}

    // The first child that is a T, or null.
    template <class T>
    T* GetSubmodule() const {
        for (const auto& child : subModules_) {
            if (T* typed = dynamic_cast<T*>(child.Get())) return typed;
        }
        return nullptr;
    }
    // The children that are a T, in order.
    template <class T>
    std::vector<T*> GetSubmodules() const {
        std::vector<T*> found;
        for (const auto& child : subModules_) {
            if (T* typed = dynamic_cast<T*>(child.Get())) found.push_back(typed);
        }
        return found;
    }

private:
    void StartSubModule(Promises::PromisePtr<> all, size_t index);

    std::vector<Engine::WeakHandle<IModule>> subModules_;
};

}  // namespace Brevanto::Core
