#pragma once
// The boot component: it starts the application and is its link to the platform's life cycle.
// AppBoot<> (AppBoot<void>) is the non-generic base with BootUp; AppBoot<A> boots the
// application class A (an App<A>).
//
// When the component is created (Awake) it checks the boot configuration, keeps its object
// across scene loads, creates the application with its logger and the manifest that the boot
// configuration names, hands start-up progress to OnLoadingProgressChanged, and raises
// OnInitialized (then OnAppInitialized) when start-up has finished. While the application is
// initialised it reports pause, resume, focus and quit (quit as a pause). Main thread only.

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "core/App.h"
#include "core/BaseModuleManifest.h"
#include "core/IBoot.h"
#include "core/ILogger.h"
#include "core/TypeNames.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "promise/Promise.h"

namespace Brevanto::Core {

class EngineLogger;

template <class A = void>
class AppBoot;

template <>
class AppBoot<void> : public Engine::Behaviour, public IBoot {
public:
    AppBoot();
    ~AppBoot() override;

    // Makes a scene object named after T with a T on it (its creation step runs inside) and
    // answers a promise that resolves when the boot raises OnInitialized, or at once when start-up
    // already finished inside the creation step. It rejects when the boot could not start the
    // application (no boot configuration, or a manifest link without value).
    template <class T>
    static Promises::IPromisePtr<> BootUp() {
        static_assert(std::is_base_of_v<AppBoot<void>, T>, "BootUp needs a boot component class");
        Engine::GameObject* object = Engine::GameObject::Create(ShortTypeName<T>());
        T* boot = object->template AddComponent<T>();
        return AnswerBootUp(boot);
    }

    void IgnoreNextPauseEvent() override;
    Promises::IPromisePtr<> Restart() override;
    Engine::Event<>& OnPaused() override { return onPaused_; }
    Engine::Event<>& OnResumed() override { return onResumed_; }
    Engine::Event<>& OnInitialized() override { return onInitialized_; }
    Engine::Event<bool>& OnFocused() override { return onFocused_; }

    bool DebugMode() const { return debugMode_; }
    void SetDebugMode(bool debugMode) { debugMode_ = debugMode; }
    // OnInitialized has been raised at least once.
    bool HasInitialized() const { return initialized_; }

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

protected:
    // The boot configuration's manifest link has a value; otherwise the error "ModuleManifest not
    // found: <link>" goes to the engine's log.
    virtual bool IsSetUpValid();
    // The first component of the boot's object that is an ILogger, else the boot's own
    // EngineLogger.
    virtual ILogger* GetLogger();
    virtual void OnAppWillBoot() {}
    virtual void OnAppInitialized() {}
    virtual void OnAppPaused() {}
    virtual void OnAppResumed() {}
    virtual void OnAppFocusChanged(bool /*focused*/) {}
    virtual void OnAppWillBeRestarted() {}
    virtual void OnLoadingProgressChanged(float /*progress*/) {}
    virtual bool IsReadyToRestart() { return true; }

    // App<A>::Create and App<A>::Unload for the boot's application class.
    virtual Promises::IPromisePtr<> CreateApplication(ILogger* logger, IModuleFactory* manifest,
                                                      bool debugMode) = 0;
    virtual void UnloadApplication() = 0;

private:
    static Promises::IPromisePtr<> AnswerBootUp(AppBoot<void>* boot);
    // Through the application's timer; by the boot's own routine when there is none.
    void AfterNextFrame(std::function<void()> action);
    void AfterGameSeconds(float seconds, std::function<void()> action);
    void ListenToProgress();
    void RaiseInitialized();
    Engine::Routine RestartRoutine(Promises::PromisePtr<> promise);
    static Engine::Routine EndOfFrame(std::function<void()> action);
    static Engine::Routine GameSeconds(float seconds, std::function<void()> action);

    bool debugMode_ = false;
    Engine::Event<> onPaused_;
    Engine::Event<bool> onFocused_;
    Engine::Event<> onResumed_;
    Engine::Event<> onInitialized_;
    bool ignoreNextPauseEvent_ = false;

    bool initialized_ = false;
    std::exception_ptr setUpFailure_;
    std::shared_ptr<BaseModuleManifest> manifest_;
    std::unique_ptr<ILogger> ownLogger_;
};

template <class A>
class AppBoot : public AppBoot<void> {
public:
    ~AppBoot() override { App<A>::ForgetBoot(this); }

protected:
    Promises::IPromisePtr<> CreateApplication(ILogger* logger, IModuleFactory* manifest,
                                              bool debugMode) override {
        return App<A>::Create(this, logger, manifest, debugMode);
    }
    void UnloadApplication() override { App<A>::Unload(); }
};

}  // namespace Brevanto::Core
