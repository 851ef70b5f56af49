#pragma once
// The boot variant with a loading screen and a main scene loaded on top of the open ones. It
// sets the frame rate and the screen's sleep time-out, shows the loading screen while the
// application starts, then loads the main scene and hides the screen. A restart unloads the
// main scene first and waits for that.

#include <string>

#include "core/AppBoot.h"
#include "core/SceneLink.h"
#include "core/interfaces/ILoadingScreen.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Screen.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Connection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/WeakHandle.h"

namespace Brevanto::Core {

template <class A>
class AppSceneBoot : public AppBoot<A> {
public:
    // Settings made on the boot.
    SceneLink mainScene;
    Engine::WeakHandle<Engine::GameObject> loadingScreenWrapper;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override {
        AppBoot<A>::VisitFields(visitor);
        visitor.Field("mainScene", mainScene);
        visitor.Field("loadingScreenWrapper", loadingScreenWrapper);
        visitor.Field("targetFrameRate", targetFrameRate_);
        visitor.Field("sleepTimeout", sleepTimeout_);
    }

protected:
    void OnAppWillBoot() override {
        Engine::Time::SetTargetFrameRate(TargetFrameRate());
        Engine::Device::Screen::SetSleepTimeout(SleepTimeout());
        if (Engine::GameObject* wrapper = loadingScreenWrapper.Get()) {
            loadingScreen_ = wrapper->template GetComponent<ILoadingScreen>();
        }
        if (loadingScreen_ != nullptr) loadingScreen_->SetVersion(Engine::Device::AppInfo::Version());
        ShowLoadingScreen();
        AppBoot<A>::OnAppWillBoot();
    }
    void OnAppInitialized() override {
        AppBoot<A>::OnAppInitialized();
        auto self = this->template WeakAs<AppSceneBoot>();
        LoadMainScene()->Always([self](bool) {
            if (AppSceneBoot* boot = self.Get()) {
                boot->HideLoadingScreen();
                boot->OnMainSceneLoaded();
            }
        });
    }
    void OnAppWillBeRestarted() override {
        AppBoot<A>::OnAppWillBeRestarted();
        sceneUnloadOperation_ =
            mainScene.HasValue() ? Engine::SceneManager::UnloadSceneAsync(mainScene.ToString()) : nullptr;
        ShowLoadingScreen();
    }
    void OnLoadingProgressChanged(float progress) override {
        if (loadingScreen_ != nullptr) loadingScreen_->SetLoadProgress(progress);
    }
    bool IsReadyToRestart() override {
        return sceneUnloadOperation_ == nullptr || sceneUnloadOperation_->IsDone();
    }

    virtual int TargetFrameRate() const { return targetFrameRate_; }
    virtual int SleepTimeout() const { return sleepTimeout_; }
    virtual Promises::IPromisePtr<> ShowLoadingScreen() {
        if (loadingScreen_ == nullptr) return Promises::Promise<>::Resolved();
        loadingScreen_->SetLoadProgress(0.0f);
        return loadingScreen_->Show();
    }
    virtual void OnMainSceneLoaded() {}
    virtual Promises::IPromisePtr<> HideLoadingScreen() {
        if (loadingScreen_ == nullptr) return Promises::Promise<>::Resolved();
        return loadingScreen_->Hide();
    }
    // Resolves with the load's done flag; true at once without a main scene or an operation.
    virtual Promises::IPromisePtr<bool> LoadMainScene() {
        if (!mainScene.HasValue()) return Promises::Promise<bool>::Resolved(true);
        Engine::AsyncOperation* operation =
            Engine::SceneManager::LoadSceneAsync(mainScene.ToString(), Engine::LoadSceneMode::Additive);
        if (operation == nullptr) return Promises::Promise<bool>::Resolved(true);
        Promises::PromisePtr<bool> loaded = Promises::Promise<bool>::Create();
        loadCompleted_ = operation->OnCompleted([loaded](Engine::AsyncOperation* done) {
            if (loaded->CurrentState() == Promises::PromiseState::Pending) loaded->Resolve(done->IsDone());
        });
        return loaded;
    }

    ILoadingScreen* LoadingScreen() const { return loadingScreen_; }

private:
    int targetFrameRate_ = 60;
    int sleepTimeout_ = Engine::Device::Screen::NEVER_SLEEP;
    ILoadingScreen* loadingScreen_ = nullptr;
    Engine::AsyncOperation* sceneUnloadOperation_ = nullptr;
    Engine::Connection loadCompleted_;
};

}  // namespace Brevanto::Core
