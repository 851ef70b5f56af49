/*
 * Runs one action at a time per button. A click reaches OnClick, which locks the button through
 * loading_, calls the action, switches to the loading look and leaves EndLoading to the promise,
 * which switches back and unlocks. The click and promise callbacks hold the component weakly, so a
 * promise that settles after its destruction does nothing.
 */
#include "ui/widgets/AsyncButton.h"

#include <exception>
#include <utility>

#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "promise/Promise.h"
#include "ui/widgets/CustomLoopAnimation.h"

namespace Brevanto::Utils::UI {

void AsyncButton::Awake() {
    if (Engine::UI::Button* button = Button())
        clickListener_ = button->OnClick().AddListener([self = WeakAs<AsyncButton>()] {
            if (AsyncButton* b = self.Get()) b->OnClick();
        });
}

void AsyncButton::OnEnable() {
    ShowLoadingLook(false);
    if (CustomLoopAnimation* loop = GetComponent<CustomLoopAnimation>()) loop->SetEnabled(true);
}

void AsyncButton::OnDestroy() {
    // Uses the cached handle instead of Button(), which could start a new lookup during
    // destruction.
    if (Engine::UI::Button* button = button_.Get()) button->OnClick().RemoveListener(clickListener_);
}

Engine::UI::Button* AsyncButton::Button() {
    if (Engine::UI::Button* cached = button_.Get()) return cached;
    Engine::UI::Button* found = GetComponent<Engine::UI::Button>();
    button_ = found;
    return found;
}

void AsyncButton::Init(Action promise) {
    promise_ = std::move(promise);
}

void AsyncButton::OnClick() {
    if (!promise_ || loading_) return;
    // Set before the action runs, so a click raised from inside the action is already ignored.
    loading_ = true;
    Promises::IPromisePtr<> running;
    try {
        running = promise_();
    } catch (const std::exception& e) {
        // An action that throws instead of answering a promise must not leave the button stuck.
        Engine::Log::Error("Action of button " + Name() + " failed: " + e.what());
        running = Promises::Promise<>::Rejected(std::current_exception());
    }
    // An action may return no promise; a resolved one sends it down the same path to EndLoading.
    if (!running) running = Promises::Promise<>::Resolved();
    // The loading look comes before the callback is attached: if a settled promise calls back at
    // once, EndLoading must have the last word.
    ShowLoadingLook(true);
    if (CustomLoopAnimation* loop = GetComponent<CustomLoopAnimation>()) loop->Pause();
    running->Always([self = WeakAs<AsyncButton>()] {
        if (AsyncButton* button = self.Get()) button->EndLoading();
    });
}

void AsyncButton::EndLoading() {
    ShowLoadingLook(false);
    loading_ = false;
    if (CustomLoopAnimation* loop = GetComponent<CustomLoopAnimation>()) loop->SetEnabled(true);
}

void AsyncButton::ShowLoadingLook(bool loading) {
    if (Engine::GameObject* group = loadingGroup_.Get()) group->SetActive(loading);
    if (Engine::GameObject* group = mainGroup_.Get()) group->SetActive(!loading);
}

void AsyncButton::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("loadingGroup", loadingGroup_);
    visitor.Field("mainGroup", mainGroup_);
    visitor.Field("button", button_);
}

void AsyncButton::DeclareType(Engine::Reflect::TypeBuilder<AsyncButton>& type) {
    type.template Base<Engine::Behaviour>().Method("OnClick", &AsyncButton::OnClick);
}

}  // namespace Brevanto::Utils::UI
