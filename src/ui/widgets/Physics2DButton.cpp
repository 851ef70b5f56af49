/*
 * Takes a world button from its first listener to a click. AddListener asks for registration,
 * Register hands the button to the event module, and that module then drives OnPointerDown,
 * OnPointerUp and OnClick. Presses and clicks obey the interactable flag, while releases do not.
 */
#include "ui/widgets/Physics2DButton.h"

#include "core/AppBase.h"
#include "core/AppState.h"
#include "core/IApp.h"
#include "core/interfaces/IEventManager.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils {

void Physics2DButton::Awake() {
    bounce_ = GetComponent<UI::BounceAnimation>();
}

Engine::UI::ListenerId Physics2DButton::AddListener(std::function<void()> action) {
    if (!registered_) {
        // Marks that registration was asked for, not that it succeeded. It is never cleared, so
        // later listeners neither register the button twice nor retry after a missing module.
        registered_ = true;
        // The wait outlives a button destroyed before the start-up ends: it holds a weak handle.
        Core::App<>::WaitForState(Core::AppState::ModulesInitialized, [self = WeakAs<Physics2DButton>()] {
            if (Physics2DButton* button = self.Get()) button->Register();
        });
    }
    return onClick_.AddListener(std::move(action));
}

void Physics2DButton::Register() {
    Core::IApp* app = Core::App<>::Core();
    Core::IEventManager* events = app != nullptr ? app->GetModule<Core::IEventManager>() : nullptr;
    if (events == nullptr) {
        Engine::Log::Error(NO_EVENT_MODULE_MESSAGE);
        return;
    }
    events->Register(this);
}

void Physics2DButton::OnPointerDown(Engine::Vector3 /*point*/) {
    if (!interactable_) return;
    if (UI::BounceAnimation* bounce = bounce_.Get()) bounce->Click();
}

void Physics2DButton::OnPointerUp(Engine::Vector3 /*point*/) {
    // There is no interactable check here: a button switched off in mid-press must still get its
    // release, or the press look would stay.
    if (UI::BounceAnimation* bounce = bounce_.Get()) bounce->Release();
}

void Physics2DButton::OnClick(Engine::Vector3 /*point*/) {
    if (!interactable_) return;
    // The handle has to be taken before the listeners run, because afterwards the members may be
    // gone and even reading bounce_ would be invalid.
    auto self = WeakAs<Physics2DButton>();
    onClick_.Invoke();
    // A listener may have destroyed the button's object.
    if (self.Get() == nullptr) return;
    if (UI::BounceAnimation* bounce = bounce_.Get()) bounce->Release();
}

void Physics2DButton::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("Interactable", interactable_);
    visitor.Field("onClick", onClick_);
}

void Physics2DButton::DeclareType(Engine::Reflect::TypeBuilder<Physics2DButton>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Utils
