/*
 * Ties a scene button to the offer-wall module, which may not exist yet when the button starts.
 * Start hooks up the click and waits for ModulesInitialized; OnModulesInitialized then finds the
 * module, subscribes Apply to its availability and calls it once for the present value. OnDestroy
 * undoes both subscriptions, the module's only while the application recorded in generation_ is
 * still the current one.
 */
#include "rewards/offerwall/OpenOfferWallButton.h"

#include "core/App.h"
#include "core/AppState.h"
#include "platform/reflect/HandleTraits.h"

namespace Brevanto::FyberManager {

void OpenOfferWallButton::SetParts(Engine::GameObject* loadingState, Engine::GameObject* readyState,
                                   Engine::UI::Button* button) {
    loadingState_ = loadingState;
    readyState_ = readyState;
    openOfferButton_ = button;
}

void OpenOfferWallButton::Start() {
    if (Engine::UI::Button* button = openOfferButton_.Get())
        button->OnClick().AddListener(this, &OpenOfferWallButton::OnClick);
    // Held weakly, so the waiting callback does not keep the marker alive; an expired pointer and
    // a cleared one both mean that the button is gone.
    std::weak_ptr<OpenOfferWallButton*> self = self_;
    Core::App<>::WaitForState(Core::AppState::ModulesInitialized, [self] {
        const auto alive = self.lock();
        if (alive && *alive != nullptr) (*alive)->OnModulesInitialized();
    });
}

void OpenOfferWallButton::OnDestroy() {
    *self_ = nullptr;
    // The module is only there while the application that made it is.
    if (offerWall_ != nullptr && Core::App<>::Core() != nullptr && Core::App<>::Generation() == generation_)
        offerWall_->IsOfferAvailable().RemoveOnValueChanged(
            Core::ValueHanlder<bool>(this, &OpenOfferWallButton::Apply));
    offerWall_ = nullptr;
    if (Engine::UI::Button* button = openOfferButton_.Get())
        button->OnClick().RemoveListener(this, &OpenOfferWallButton::OnClick);
}

void OpenOfferWallButton::OnModulesInitialized() {
    Core::IApp* app = Core::App<>::Core();
    offerWall_ = app != nullptr ? app->GetModule<Core::IOfferWall>() : nullptr;
    // Recorded together with the raw module pointer, which belongs to this application: OnDestroy
    // compares the generations before it touches the module.
    generation_ = Core::App<>::Generation();
    if (offerWall_ == nullptr) {
        Owner()->SetActive(false);
        return;
    }
    offerWall_->IsOfferAvailable().AddOnValueChanged(
        Core::ValueHanlder<bool>(this, &OpenOfferWallButton::Apply));
    // Applies the present value, so that the two objects are right without waiting for a first
    // change.
    Apply(offerWall_->IsOfferAvailable().Value());
}

void OpenOfferWallButton::Apply(bool available) {
    if (Engine::GameObject* loading = loadingState_.Get()) loading->SetActive(!available);
    if (Engine::GameObject* ready = readyState_.Get()) ready->SetActive(available);
}

void OpenOfferWallButton::OnClick() {
    Engine::GameObject* ready = readyState_.Get();
    // The wall opens only if the ready object is showing and the module itself still reports an
    // offer.
    if (offerWall_ == nullptr || ready == nullptr || !ready->ActiveSelf() ||
        !offerWall_->IsOfferAvailable().Value())
        return;
    offerWall_->Show();
}

void OpenOfferWallButton::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("loadingState", loadingState_);
    visitor.Field("readyState", readyState_);
    visitor.Field("openOfferButton", openOfferButton_);
}

}  // namespace Brevanto::FyberManager
