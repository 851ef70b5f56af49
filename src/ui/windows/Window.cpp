/*
 * Passes show and hide requests to the manager, and does the visible switch when the manager's
 * animation calls back. A hide disables the canvas of a keep-alive window or deactivates the
 * object of another, then settles the hide promise and, once the window has left the stack, the
 * open result. The counters selfHides_ and showings_ decide when that last step may run.
 */
#include "ui/windows/Window.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/log/Log.h"
#include "platform/reflect/HandleTraits.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/windows/WindowResult.h"
#include "ui/windows/WindowsManager.h"

namespace Brevanto::Windows {

Window::~Window() = default;

void Window::Show() {
    if (windowsManager_ == nullptr) {
        Engine::Log::Error("Window " + Name() + " has no windows manager: it cannot be shown");
        return;
    }
    windowsManager_->Show(this);
}

void Window::Hide() {
    if (windowsManager_ == nullptr) {
        Engine::Log::Error("Window " + Name() + " has no windows manager: it cannot be hidden");
        return;
    }
    // A window that hides itself settles its own result right after asking (see SetHidden).
    ++selfHides_;
    // The counter must come down on both paths: left raised after an exception, it would make
    // later hides put off closing their result to the next frame.
    try {
        windowsManager_->Hide(this);
    } catch (...) {
        --selfHides_;
        throw;
    }
    --selfHides_;
}

Engine::UI::RectTransform* Window::RectTransform() {
    if (Engine::UI::RectTransform* cached = rectTransform_.Get()) return cached;
    Engine::UI::RectTransform* found = Engine::UI::RectTransformOf(this);
    rectTransform_ = found;
    return found;
}

Promises::IPromisePtr<> Window::HidePromise() {
    // Callers asking before the same hide share one promise; SetHidden clears the member, so a
    // later call starts a new one.
    if (!hidePromise_) hidePromise_ = Promises::Promise<>::Create();
    return hidePromise_;
}

void Window::Init(WindowsManager* windowsManager) {
    // SetShown restores this position on each show, so a window moved while open keeps the move
    // only until it is shown again.
    if (Engine::UI::RectTransform* rect = RectTransform()) defaultLocalPosition_ = rect->LocalPosition();
    windowsManager_ = windowsManager;
    // The close button has to be set before Init, since the listener is added only to the button
    // found here.
    if (Engine::UI::Button* button = closeButton_.Get()) {
        button->OnClick().AddListener([self = WeakAs<Window>()] {
            Window* window = self.Get();
            if (window != nullptr && window->windowsManager_ != nullptr)
                window->windowsManager_->OnBackClick(window);
        });
    }
}

bool Window::CanBeClosed() const {
    return closeButton_.Get() != nullptr;
}

Engine::UI::Button* Window::CloseButton() const {
    return closeButton_.Get();
}

void Window::SetCloseButton(Engine::UI::Button* button) {
    closeButton_ = button;
}

void Window::SetCloseButtonActive(bool active) {
    if (Engine::UI::Button* button = closeButton_.Get()) button->GameObject()->SetActive(active);
}

void Window::SetShown() {
    Engine::UI::RectTransform* rect = RectTransform();
    // The last sibling is drawn on top, so the pop-up shown last covers its siblings.
    if (!isFullScreen_ && rect != nullptr) rect->SetAsLastSibling();
    if (keepAlive_) {
        GetCanvas()->SetEnabled(true);
    } else {
        GameObject()->SetActive(true);
    }
    isShown_ = true;
    // Numbers the showing, so that work posted by an earlier hide can tell it is out of date.
    ++showings_;
    if (rect != nullptr) rect->SetLocalPosition(defaultLocalPosition_);
}

void Window::SetHidden() {
    if (keepAlive_)
        GetCanvas()->SetEnabled(false);
    else
        GameObject()->SetActive(false);
    isShown_ = false;
    if (hidePromise_) {
        // Taken out of the member before resolving, so a callback that calls HidePromise gets a
        // promise for the next hide, not the one being settled.
        Promises::PromisePtr<> promise = std::move(hidePromise_);
        hidePromise_ = nullptr;
        promise->Resolve();
    }
    // Gone only under a full-screen window: it stays on the stack to come back, result open.
    if (windowsManager_ != nullptr && windowsManager_->IsOnStack(this)) return;
    if (selfHides_ > 0) {
        // Hidden at once inside its own Hide: it settles right after, so wait for the next frame.
        Engine::MainThread::Post([self = WeakAs<Window>(), showing = showings_] {
            Window* window = self.Get();
            // A hide of showing 3 posts the number 3. If the window is shown again before the post
            // runs, showings_ is 4 and the open result belongs to the new showing, so it is left
            // alone.
            if (window != nullptr && window->showings_ == showing && !window->isShown_)
                window->CloseOpenResult(false);
        });
        return;
    }
    CloseOpenResult(false);
}

void Window::LeftStackHidden() {
    // SetHidden returned early while the window was on the stack, so its result is still open and
    // is closed here. A window still shown gets this from its own SetHidden later.
    if (!isShown_) CloseOpenResult(false);
}

void Window::OnDestroy() {
    if (hidePromise_) {
        Promises::PromisePtr<> promise = std::move(hidePromise_);
        hidePromise_ = nullptr;
        promise->Reject(std::make_exception_ptr(WindowClosedError("Window " + Name() + " was destroyed")));
    }
    CloseOpenResult(true);
}

Engine::UI::Canvas* Window::GetCanvas() {
    if (Engine::UI::Canvas* cached = canvas_.Get()) return cached;
    Engine::UI::Canvas* canvas = GetComponent<Engine::UI::Canvas>();
    // Keep-alive hiding switches this canvas, so it has to exist even when the template has none.
    if (canvas == nullptr) canvas = GameObject()->AddComponent<Engine::UI::Canvas>();
    canvas_ = canvas;
    return canvas;
}

void Window::VisitFields(Engine::Reflect::FieldVisitor& v) {
    v.Field("canvasType", canvasType_);
    v.Field("isFullScreen", isFullScreen_);
    v.Field("showTopBar", showTopBar_);
    v.Field("keepAlive", keepAlive_);
    v.Field("closeButton", closeButton_);
}

void Window::DeclareType(Engine::Reflect::TypeBuilder<Window>& type) {
    type.template Base<Engine::Behaviour>().template Implements<Core::IWindow>();
}

}  // namespace Brevanto::Windows
