#include "core/AppBoot.h"

#include "core/BootConfig.h"
#include "core/EngineLogger.h"
#include "core/InvalidOperationException.h"
#include "core/interfaces/ITimer.h"
#include "platform/assets/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace Brevanto::Core {

namespace {
using Promises::IPromisePtr;
using Promises::Promise;
using Promises::PromisePtr;
using Promises::PromiseState;
}  // namespace

AppBoot<void>::AppBoot() = default;
AppBoot<void>::~AppBoot() = default;

void AppBoot<void>::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    visitor.Field("debugMode", debugMode_);
}

IPromisePtr<> AppBoot<void>::AnswerBootUp(AppBoot<void>* boot) {
    PromisePtr<> promise = Promise<>::Create();
    if (boot == nullptr) {
        promise->Reject(
            std::make_exception_ptr(InvalidOperationException("The boot component was not created")));
    } else if (boot->setUpFailure_) {
        // The set-up is broken: say so rather than leave the caller waiting for ever.
        promise->Reject(boot->setUpFailure_);
    } else if (boot->initialized_) {
        // Start-up finished inside the creation step, before anyone could listen.
        promise->Resolve();
    } else {
        boot->onInitialized_
            .Subscribe([promise] {
                if (promise->CurrentState() == PromiseState::Pending) promise->Resolve();
            })
            .Release();
    }
    return promise;
}

// ---- creation step ---------------------------------------------------------------------------

void AppBoot<void>::Awake() {
    try {
        if (!IsSetUpValid()) {
            Engine::Log::Error("Setup is invalid.");
            setUpFailure_ = std::make_exception_ptr(InvalidOperationException("Setup is invalid."));
            return;
        }
    } catch (...) {
        setUpFailure_ = std::current_exception();
        Engine::Log::Exception(setUpFailure_);
        return;
    }
    Engine::GameObject* object = GameObject();
    object->SetParent(nullptr);
    Engine::DontDestroyOnLoad(object);
    OnAppWillBoot();
    ListenToProgress();
    ILogger* logger = GetLogger();
    manifest_ = BootConfig::Main().modulesManifest.Value();
    auto self = WeakAs<AppBoot<void>>();
    CreateApplication(logger, manifest_.get(), debugMode_)->Always([self] {
        if (AppBoot<void>* boot = self.Get()) {
            boot->RaiseInitialized();
            boot->OnAppInitialized();
        }
    });
}

void AppBoot<void>::ListenToProgress() {
    App<>::InitPromise()->Progress([self = WeakAs<AppBoot<void>>()](float progress) {
        if (AppBoot<void>* boot = self.Get()) boot->OnLoadingProgressChanged(progress);
    });
}

void AppBoot<void>::RaiseInitialized() {
    initialized_ = true;
    onInitialized_.Raise();
}

bool AppBoot<void>::IsSetUpValid() {
    const ModuleManifestLink& link = BootConfig::Main().modulesManifest;
    if (link.HasValue()) return true;
    Engine::Log::Error("ModuleManifest not found: " + link.ToString());
    return false;
}

ILogger* AppBoot<void>::GetLogger() {
    if (Engine::GameObject* object = GameObject()) {
        if (ILogger* logger = object->GetComponent<ILogger>()) return logger;
    }
    if (ownLogger_ == nullptr) ownLogger_ = std::make_unique<EngineLogger>();
    return ownLogger_.get();
}

// ---- platform notifications ------------------------------------------------------------------

void AppBoot<void>::OnApplicationPause(bool paused) {
    if (!App<>::Initialized()) return;
    auto self = WeakAs<AppBoot<void>>();
    if (paused) {
        if (ignoreNextPauseEvent_) return;
        onPaused_.Raise();
        OnAppPaused();
        return;
    }
    if (!ignoreNextPauseEvent_) {
        AfterNextFrame([self] {
            if (AppBoot<void>* boot = self.Get()) {
                boot->onResumed_.Raise();
                boot->OnAppResumed();
            }
        });
    }
    AfterNextFrame([self] {
        if (AppBoot<void>* boot = self.Get()) boot->ignoreNextPauseEvent_ = false;
    });
}

void AppBoot<void>::OnApplicationFocus(bool focused) {
    if (!App<>::Initialized()) return;
    if (focused) {
        AfterNextFrame([self = WeakAs<AppBoot<void>>()] {
            if (AppBoot<void>* boot = self.Get()) {
                boot->onFocused_.Raise(true);
                boot->OnAppFocusChanged(true);
            }
        });
        return;
    }
    OnAppFocusChanged(false);
    onFocused_.Raise(false);
}

void AppBoot<void>::OnApplicationQuit() {
    if (!App<>::Initialized()) return;
    onPaused_.Raise();
    OnAppPaused();
}

void AppBoot<void>::IgnoreNextPauseEvent() {
    ignoreNextPauseEvent_ = true;
    AfterGameSeconds(1.0f, [self = WeakAs<AppBoot<void>>()] {
        if (AppBoot<void>* boot = self.Get()) boot->ignoreNextPauseEvent_ = false;
    });
}

void AppBoot<void>::AfterNextFrame(std::function<void()> action) {
    IApp* app = App<>::Core();
    if (ITimer* timer = app != nullptr ? app->Timer() : nullptr) {
        timer->WaitForNextFrame()->Done([action = std::move(action)] { action(); });
        return;
    }
    // Without a timer module the boot waits by itself, so a resume is never lost.
    StartRoutine(EndOfFrame(std::move(action)));
}

void AppBoot<void>::AfterGameSeconds(float seconds, std::function<void()> action) {
    IApp* app = App<>::Core();
    if (ITimer* timer = app != nullptr ? app->Timer() : nullptr) {
        timer->WaitFor(seconds)->Done([action = std::move(action)] { action(); });
        return;
    }
    StartRoutine(GameSeconds(seconds, std::move(action)));
}

Engine::Routine AppBoot<void>::EndOfFrame(std::function<void()> action) {
    co_await Engine::WaitForEndOfFrame{};
    action();
}

Engine::Routine AppBoot<void>::GameSeconds(float seconds, std::function<void()> action) {
    co_await Engine::WaitForSeconds{seconds};
    action();
}

// ---- restart ---------------------------------------------------------------------------------

IPromisePtr<> AppBoot<void>::Restart() {
    PromisePtr<> promise = Promise<>::Create();
    StartRoutine(RestartRoutine(promise));
    return promise;
}

Engine::Routine AppBoot<void>::RestartRoutine(PromisePtr<> promise) {
    // A failure on the way ends the restart with it rather than leaving its promise pending.
    std::exception_ptr failure;
    try {
        OnAppWillBeRestarted();
        UnloadApplication();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Engine::Log::Exception(failure);
        promise->Reject(failure);
        co_return;
    }
    while (!IsReadyToRestart()) co_await Engine::NextFrame{};
    Engine::Assets::Resources::UnloadUnused();
    // The new start-up reports its progress too.
    ListenToProgress();
    try {
        manifest_ = BootConfig::Main().modulesManifest.Value();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Engine::Log::Exception(failure);
        promise->Reject(failure);
        co_return;
    }
    CreateApplication(GetLogger(), manifest_.get(), debugMode_)
        ->Done([self = WeakAs<AppBoot<void>>(), promise] {
            if (AppBoot<void>* boot = self.Get()) {
                boot->OnAppInitialized();
                boot->RaiseInitialized();
            }
            promise->Resolve();
        });
}

}  // namespace Brevanto::Core
