#pragma once
// The application object. App<> (App<void>) is the non-generic base: the class-wide start-up
// state every part of the system reads without knowing the product's application class (State,
// InitPromise, Initialized, Core, WaitForState). App<M> is the generic class a product derives
// its own application class from (class QuarvexApp : public App<QuarvexApp>): it holds the one
// instance Main and creates and unloads it; the registry, the start-up and the lookups are
// AppInstance's. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/AppInstance.h"
#include "core/AppState.h"
#include "core/IApp.h"
#include "core/InvalidOperationException.h"
#include "core/Pool.h"
#include "core/TypeNames.h"
#include "promise/Promise.h"

namespace Brevanto::Core {

template <class M>
class App : public AppInstance {
public:
    // The application object; an InvalidOperationException before Create or after Unload.
    static M& Main() {
        if (main_ == nullptr) {
            const std::string name = ShortTypeName<M>();
            throw InvalidOperationException(name + " is not created. Call " + name + ".Create() first!");
        }
        return *main_;
    }

    // Creates the application object once and starts it; answers the start-up promise. Later
    // calls only answer that promise.
    static Promises::IPromisePtr<> Create(IBoot* boot, ILogger* logger, IModuleFactory* moduleFactory,
                                          bool debugMode) {
        if (main_ != nullptr) return InitPromise();
        main_ = std::make_unique<M>();
        return main_->Init(boot, logger, moduleFactory, debugMode);
    }

    // Unloads every registered module in registration order, disposes the pools and drops the
    // application object; the start-up promise is replaced by a new pending one and the state
    // goes back to Loading. Nothing happens without an application object. A module whose
    // Unload throws ends it there; the exception reaches the caller.
    static void Unload() {
        if (main_ == nullptr) return;
        main_->UnloadModules();
        Pooling::Pool::DisposeAllPools();
        std::unique_ptr<M> dropped = std::move(main_);
        ForgetCore();
        dropped.reset();
        RenewInitPromise();
    }

    // A boot component that goes away before the application (the scene it lives in ends while
    // modules still start): the application stops using it and its logger and manifest.
    static void ForgetBoot(const IBoot* boot) {
        if (main_ != nullptr) main_->DetachBoot(boot);
    }

protected:
    App() = default;

private:
    static inline std::unique_ptr<M> main_;
};

}  // namespace Brevanto::Core
