#include "services/rateus/RateUsManager.h"

#include <string>
#include <typeindex>
#include <utility>

#include "core/IApp.h"
#include "core/interfaces/ISerializator.h"
#include "core/interfaces/IWindowWithArgs.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/reflect/Registry.h"
#include "services/rateus/IRateUsWindow.h"

namespace Brevanto::RateUsManager {
namespace {

// The one registered window of the named class, or null.
Core::IWindow* FindWindowNamed(Core::IWindowsManager& windows, const char* typeName) {
    const Engine::Reflect::TypeInfo* type = Engine::Reflect::Registry::Global().FindByFullName(typeName);
    if (type == nullptr) return nullptr;
    return windows.FindWindow(type->CppType());
}

}  // namespace

RateUsManager::RateUsManager(Core::ModuleConfigLink configLink)
    : Core::Module(std::move(configLink)), self_(std::make_shared<RateUsManager*>(this)) {}

RateUsManager::~RateUsManager() {
    *self_ = nullptr;
}

Promises::IPromisePtr<> RateUsManager::GetInitPromise() {
    config_ = GetModuleConfig<RateUsConfig>();
    Core::ISerializator* store = App() != nullptr ? App()->Serializator() : nullptr;
    if (store != nullptr) {
        if (!store->Exists<RateUsState>()) store->Serialize(RateUsState{}, true);
        // A record that cannot be read counts as a missing one: not rated.
        state_ = store->Deserialize<RateUsState>().value_or(RateUsState{});
    }
    return Core::Module::GetInitPromise();
}

Promises::IPromisePtr<bool> RateUsManager::TryToRateUs() {
    auto promise = Promises::Promise<bool>::Create();
    if (state_.wasGameRated) {
        promise->Resolve(false);
        return promise;
    }
    Core::IWindowsManager* windows = App() != nullptr ? App()->GetModule<Core::IWindowsManager>() : nullptr;
    Core::IWindow* window = windows != nullptr ? FindWindowNamed(*windows, RATE_US_WINDOW_TYPE) : nullptr;
    auto* rateWindow = dynamic_cast<IRateUsWindow*>(window);
    if (windows != nullptr) windows->ShowWindow(window);  // a missing window is logged there
    if (rateWindow == nullptr) {
        promise->Resolve(false);
        return promise;
    }
    // A newer attempt supersedes one still open.
    EndAttempt(false);
    attempt_ = promise;
    if (listenedWindow_ != rateWindow) {
        listenedWindow_ = rateWindow;
        ratedConnection_ = rateWindow->OnGameRated().Subscribe(this, &RateUsManager::OnGameRated);
    }
    // Closed without a star: this attempt ends unrated. (A hide promise that has already
    // settled belongs to an earlier showing.)
    auto hidden = window->HidePromise();
    if (hidden && hidden->CurrentState() == Promises::PromiseState::Pending) {
        hidden->Done([self = std::weak_ptr<RateUsManager*>(self_), promise] {
            const auto alive = self.lock();
            if (alive && *alive != nullptr && (*alive)->attempt_ == promise) (*alive)->EndAttempt(false);
        });
    }
    return promise;
}

void RateUsManager::OnGameRated() {
    ShowThanks();
    state_.wasGameRated = true;
    if (Core::ISerializator* store = App() != nullptr ? App()->Serializator() : nullptr) {
        store->Serialize(state_, true);
    }
    EndAttempt(true);
}

void RateUsManager::ShowThanks() {
    Core::IWindowsManager* windows = App() != nullptr ? App()->GetModule<Core::IWindowsManager>() : nullptr;
    if (windows == nullptr) return;
    Core::IWindow* popUp = FindWindowNamed(*windows, POP_UP_WINDOW_TYPE);
    if (auto* withText = dynamic_cast<Core::IWindowWithArgs<std::string>*>(popUp))
        withText->SetArgs(THANKS_KEY);
    windows->ShowWindow(popUp);
}

void RateUsManager::EndAttempt(bool rated) {
    if (!attempt_) return;
    auto attempt = std::move(attempt_);
    attempt_ = nullptr;
    if (attempt->CurrentState() == Promises::PromiseState::Pending) attempt->Resolve(rated);
}

}  // namespace Brevanto::RateUsManager
