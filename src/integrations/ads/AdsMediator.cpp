/*
 * Starts the configured ad modules one at a time, then forwards calls to them and passes their
 * events on. GetInitPromise opens the start-up promise and enters CreateNext, which adopts or
 * skips the link at its index, calls itself for the next one and resolves the promise after the
 * last. Adopt hooks up a module's events and appends it to managers_, the list that the show and
 * readiness calls search from the front. Callbacks that can fire late reach the mediator through
 * self_, a shared cell whose pointer the destructor and Unload set to null. In the editor, the
 * show calls and the two readiness checks are answered without a module.
 */
#include "integrations/ads/AdsMediator.h"

#include <exception>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "core/IApp.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeInfo.h"
#include "promise/ExceptionMessage.h"

namespace Brevanto::AdsMediator {
namespace {

using Core::RewardedShowResult;

bool InEditor() {
    return Engine::Device::Application::IsEditor();
}

}  // namespace

// The cell holds a plain pointer to the mediator and does not own it. Callbacks keep a weak_ptr to
// the cell and must check both that it locks and that the pointer inside is not null.
AdsMediator::AdsMediator(Core::ModuleConfigLink configLink)
    : Core::Module(std::move(configLink)), self_(std::make_shared<AdsMediator*>(this)) {}

AdsMediator::~AdsMediator() {
    *self_ = nullptr;
}

// Clearing the cell stops creations still under way and the banner handlers; the other relays
// capture this unchecked, so their connections are dropped here. With managers_ empty, calls
// outside the editor answer as if nothing were ready.
void AdsMediator::Unload() {
    *self_ = nullptr;
    relays_.clear();
    managers_.clear();
}

Promises::IPromisePtr<> AdsMediator::GetInitPromise() {
    startUp_ = Promises::Promise<>::Create();
    config_ = GetModuleConfig<AdsMediatorConfig>();
    // Copied first because CreateNext may finish before it returns, as with an empty list, and
    // then startUp_ is already null.
    Promises::IPromisePtr<> answer = startUp_;
    CreateNext(0);
    return answer;
}

void AdsMediator::CreateNext(std::size_t index) {
    // A missing configuration or application ends the start-up normally, with the modules adopted
    // so far.
    if (!config_ || index >= config_->adManagers.size() || App() == nullptr) {
        if (startUp_) {
            // Taken out of the member before it is resolved, so handlers run with no start-up
            // pending and it cannot be resolved twice.
            Promises::PromisePtr<> done = std::move(startUp_);
            startUp_ = nullptr;
            done->Resolve();
        }
        return;
    }
    // Points into the list owned by config_, so skip reads it only after checking that the
    // mediator is alive.
    const Core::ModuleLink* link = &config_->adManagers[index];
    const std::weak_ptr<AdsMediator*> self = self_;
    // A link that fails is skipped: the later ones still start, and so does the mediator.
    auto skip = [self, index, link](const std::string& why) {
        const auto alive = self.lock();
        if (!alive || *alive == nullptr) return;
        Engine::Log::Error("Ads mediator: skipping ad module " + std::to_string(index) + " (" +
                           link->ImplementationTypeName() + "): " + why);
        (*alive)->CreateNext(index + 1);
    };
    // A link to no known class would be answered with whatever serves its interface: this very
    // mediator, whose start-up waits for this link.
    const Engine::Reflect::TypeInfo* type = link->ImplementationType();
    // A link naming the mediator's own class is refused as well.
    if (type == nullptr || type->CppType() == std::type_index(typeid(AdsMediator))) {
        skip("it names no ad-network module");
        return;
    }
    Promises::IPromisePtr<Core::IModule*> created;
    // Creation can fail by throwing, by returning null or by a later rejection. Each path calls
    // skip and then stops, as going on would handle the following links twice.
    try {
        created = App()->CreateModule(link);
    } catch (...) {
        skip(Promises::ExceptionMessage(std::current_exception()));
        return;
    }
    if (!created) {
        skip("it could not be created");
        return;
    }
    created->Done([self, index, skip](Core::IModule* const& module) {
        const auto alive = self.lock();
        if (!alive || *alive == nullptr) return;
        auto* manager = dynamic_cast<Core::IAdsManager*>(module);
        // The interface pointer may differ in address from the object it belongs to, so
        // dynamic_cast to void* finds the start of the whole object before comparing. A null
        // module fails the first test.
        if (manager == nullptr || dynamic_cast<void*>(manager) == static_cast<void*>(*alive)) {
            skip("it is no ad-network module");
            return;
        }
        (*alive)->Adopt(*manager);
        (*alive)->CreateNext(index + 1);
    });
    created->Catch([skip](const std::exception_ptr& error) { skip(Promises::ExceptionMessage(error)); });
}

void AdsMediator::Adopt(Core::IAdsManager& manager) {
    const std::weak_ptr<AdsMediator*> self = self_;
    // Held by the module past the mediator's life, so it checks that the mediator is still there.
    manager.BannerShown().AddOnValueChanged(Core::ValueHanlder<bool>::Bind(this, [self](bool shown) {
        const auto alive = self.lock();
        if (alive && *alive != nullptr) (*alive)->OnManagerBannerShown(shown);
    }));
    // From here on the handlers use this directly, so their connections must stay in relays_,
    // where Unload can drop them.
    relays_.push_back(manager.OnRewardedAdLoaded().Subscribe([this] { onRewardedAdLoaded_.Raise(); }));
    relays_.push_back(manager.OnRewardedAttemptToShow().Subscribe(
        [this](std::string p) { onRewardedAttemptToShow_.Raise(p); }));
    relays_.push_back(
        manager.OnRewardedClosed().Subscribe([this](std::string p) { onRewardedClosed_.Raise(p); }));
    relays_.push_back(manager.OnRewardedError().Subscribe(
        [this](Core::RewardedAdErrorArgs e) { onRewardedError_.Raise(e); }));
    relays_.push_back(manager.OnRewardedShowStarted().Subscribe(
        [this](std::string p) { onRewardedShowStarted_.Raise(p); }));
    relays_.push_back(manager.OnRewardedSuccessfully().Subscribe(
        [this](std::string p) { onRewardedSuccessfully_.Raise(p); }));
    relays_.push_back(manager.OnInterstitialWatched().Subscribe([this] { onInterstitialWatched_.Raise(); }));
    relays_.push_back(manager.OnRewardedAdRequested().Subscribe([this] { onRewardedAdRequested_.Raise(); }));
    relays_.push_back(
        manager.OnRewardedAdLoadingFailed().Subscribe([this] { onRewardedAdLoadingFailed_.Raise(); }));
    // Modules finish in list order, so managers_ keeps the configured preference without the
    // skipped ones; its front is the first that started, not necessarily the first listed.
    managers_.push_back(&manager);
}

// Readiness is asked afresh on each call. Null means that none is ready or none was started.
Core::IAdsManager* AdsMediator::FirstReadyRewarded() {
    for (Core::IAdsManager* manager : managers_)
        if (manager->IsRewardedReady()) return manager;
    return nullptr;
}

bool AdsMediator::IsRewardedReady() {
    if (InEditor()) return true;
    return FirstReadyRewarded() != nullptr;
}

bool AdsMediator::IsInterstitialReady() {
    if (InEditor()) return true;
    for (Core::IAdsManager* manager : managers_)
        if (manager->IsInterstitialReady()) return true;
    return false;
}

// Has no editor shortcut, unlike the two readiness checks above.
bool AdsMediator::IsBannerEnabled() const {
    for (Core::IAdsManager* manager : managers_)
        if (manager->IsBannerEnabled()) return true;
    return false;
}

// Does not touch bannerShown_ itself; that follows when a module reports a change.
void AdsMediator::SetBannerShown(bool shown) {
    if (!managers_.empty()) managers_.front()->SetBannerShown(shown);
}

Promises::IPromisePtr<RewardedShowResult> AdsMediator::ShowRewarded(std::string placementId) {
    if (InEditor()) return Promises::Promise<RewardedShowResult>::Resolved(RewardedShowResult::Success);
    if (Core::IAdsManager* manager = FirstReadyRewarded())
        return manager->ShowRewarded(std::move(placementId));
    return Promises::Promise<RewardedShowResult>::Resolved(RewardedShowResult::NotReady);
}

Promises::IPromisePtr<bool> AdsMediator::ShowRewardedWithLoadingWindow(std::string placementId) {
    if (InEditor()) return Promises::Promise<bool>::Resolved(true);
    Core::IAdsManager* manager = FirstReadyRewarded();
    // With none ready, the preferred module still gets the call, as it may load an ad behind its
    // window.
    if (manager == nullptr && !managers_.empty()) manager = managers_.front();
    if (manager == nullptr) return Promises::Promise<bool>::Resolved(false);
    return manager->ShowRewardedWithLoadingWindow(std::move(placementId));
}

Promises::IPromisePtr<> AdsMediator::ShowInterstitial(std::string placementId) {
    if (InEditor()) return Promises::Promise<>::Resolved();
    for (Core::IAdsManager* manager : managers_)
        if (manager->IsInterstitialReady()) return manager->ShowInterstitial(std::move(placementId));
    // Nothing ready is a rejection here, while the rewarded calls resolve with NotReady or false.
    return Promises::Promise<>::Rejected(std::make_exception_ptr(std::runtime_error("")));
}

}  // namespace Brevanto::AdsMediator
