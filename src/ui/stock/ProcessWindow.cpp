/*
 * Maps the state of a promise to the window's faces: working, failed or hidden. OnStartShowing
 * sets up the working face and hooks both outcomes, and ShowFailed undoes that face piece by
 * piece. The handlers act only if the showing that registered them is still current.
 */
#include "ui/stock/ProcessWindow.h"

#include "platform/engine/MathTypes.h"
#include "platform/engine/Time.h"
#include "platform/reflect/HandleTraits.h"

namespace Brevanto::Utils::UI {

void ProcessWindow::Init(Windows::WindowsManager* manager) {
    Base::Init(manager);
    // Remembered because the window gives up its button while work runs; ShowFailed and OnHidden
    // reattach it from this handle.
    closeButton_ = CloseButton();
}

void ProcessWindow::OnStartShowing(const Promises::IPromisePtr<>& promise) {
    Base::OnStartShowing(promise);
    const std::uint64_t showing = ++showing_;
    failed_ = false;
    SetActive(errorPanel_.Get(), false);
    // Switched off while the button is still attached. ShowFailed mirrors this order: it attaches
    // first and activates second.
    SetCloseButtonActive(false);
    // Without a close button the back key leaves the window alone too.
    SetCloseButton(nullptr);
    if (Engine::UI::RectTransform* icon = progressIcon_.Get()) SetActive(icon->GameObject(), true);
    SetActive(processPanel_.Get(), true);
    if (!promise) {
        ShowFailed();
        return;
    }
    auto self = WeakAs<ProcessWindow>();
    promise->Done([self, showing] {
        ProcessWindow* window = self.Get();
        if (window != nullptr && window->showing_ == showing) window->Hide();
    });
    promise->Catch([self, showing](const std::exception_ptr&) {
        ProcessWindow* window = self.Get();
        if (window != nullptr && window->showing_ == showing) window->ShowFailed();
    });
}

void ProcessWindow::ShowFailed() {
    failed_ = true;
    if (Engine::UI::RectTransform* icon = progressIcon_.Get()) SetActive(icon->GameObject(), false);
    SetActive(errorPanel_.Get(), true);
    SetCloseButton(closeButton_.Get());
    SetCloseButtonActive(true);
    SetActive(processPanel_.Get(), false);
}

void ProcessWindow::OnHidden() {
    Base::OnHidden();
    // A promise of this showing that settles later changes nothing.
    ++showing_;
    // Reattached after a success too, so that the next showing starts from the same state.
    SetCloseButton(closeButton_.Get());
}

void ProcessWindow::Update() {
    Base::Update();
    // One turn per second around z, so a frame of 0.02 seconds adds 7.2 degrees. Unscaled time
    // keeps it turning while the game's time is paused.
    if (Engine::UI::RectTransform* icon = progressIcon_.Get())
        icon->Rotate(Engine::Vector3{0.0f, 0.0f, 1.0f}, 360.0f * Engine::Time::UnscaledDeltaTime());
}

void ProcessWindow::SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void ProcessWindow::VisitFields(Engine::Reflect::FieldVisitor& v) {
    Base::VisitFields(v);
    v.Field("errorPanel", errorPanel_);
    v.Field("progressIcon", progressIcon_);
    v.Field("processPanel", processPanel_);
}

}  // namespace Brevanto::Utils::UI
