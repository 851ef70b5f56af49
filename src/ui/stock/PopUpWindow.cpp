#include "ui/stock/PopUpWindow.h"

#include <stdexcept>
#include <utility>

#include "core/AppBase.h"
#include "core/IApp.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/reflect/HandleTraits.h"
#include "ui/stock/LocalizedLabel.h"

namespace Brevanto::Utils::UI {

void PopUpWindow::Init(Windows::WindowsManager* manager) {
    Windows::WindowWithArgs<std::string>::Init(manager);
    Engine::UI::Button* okay = okayButton_.Get();
    if (okay == nullptr) throw std::runtime_error("PopUpWindow: the template has no okayButton");
    okay->OnClick().AddListener(this, &PopUpWindow::OnOkayClicked);
    if (Engine::UI::Button* cancel = cancelButton_.Get())
        cancel->OnClick().AddListener(this, &PopUpWindow::OnCancelClicked);
}

void PopUpWindow::Show(std::string messageKey) {
    NoteShowRequest();
    Windows::WindowWithArgs<std::string>::Show(std::move(messageKey));
}

void PopUpWindow::SetArgs(std::string messageKey) {
    // The manager's typed show stores the argument right before it asks for the showing.
    NoteShowRequest();
    Windows::WindowWithArgs<std::string>::SetArgs(std::move(messageKey));
}

void PopUpWindow::NoteShowRequest() {
    // A box that stays up (shown and not hiding) ignores the request, so an action given now
    // belongs to the showing on screen; otherwise it waits for the showing to come. A request
    // never inherits the action of an earlier one.
    nextOnOkay_ = nullptr;
    showPending_ = !IsShown() || hiding_;
}

void PopUpWindow::OnStartHiding() {
    Windows::WindowWithArgs<std::string>::OnStartHiding();
    hiding_ = true;
}

void PopUpWindow::OnHidden() {
    Windows::WindowWithArgs<std::string>::OnHidden();
    hiding_ = false;
    onOkay_ = nullptr;
}

void PopUpWindow::OnStartShowing(const std::string& messageKey) {
    Windows::WindowWithArgs<std::string>::OnStartShowing(messageKey);
    onOkay_ = std::move(nextOnOkay_);
    nextOnOkay_ = nullptr;
    showPending_ = false;
    SetCancelActive(static_cast<bool>(onOkay_));
    SetLocalizedText(messageText_.Get(), messageKey);
}

void PopUpWindow::OnOkay(std::function<void()> onOkay) {
    if (showPending_) {
        nextOnOkay_ = std::move(onOkay);
        return;
    }
    onOkay_ = std::move(onOkay);
    SetCancelActive(true);
}

void PopUpWindow::OnOkayClicked() {
    // Taken before it runs: a second click before the hide ends finds no action.
    std::function<void()> action = std::move(onOkay_);
    onOkay_ = nullptr;
    if (action) {
        try {
            action();
        } catch (const std::exception& error) {
            Engine::Log::Exception(error);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
    Hide();
}

void PopUpWindow::OnCancelClicked() {
    onOkay_ = nullptr;
    Hide();
}

void PopUpWindow::SetCancelActive(bool active) {
    if (Engine::UI::Button* cancel = cancelButton_.Get()) cancel->GameObject()->SetActive(active);
}

void PopUpWindow::VisitFields(Engine::Reflect::FieldVisitor& v) {
    Windows::WindowWithArgs<std::string>::VisitFields(v);
    v.Field("messageText", messageText_);
    v.Field("okayButton", okayButton_);
    v.Field("cancelButton", cancelButton_);
}

void ShowPopUp(const std::string& message, std::function<void()> onOkay) {
    Core::IApp* app = Core::App<>::Core();
    Core::IWindowsManager* manager = app != nullptr ? app->GetModule<Core::IWindowsManager>() : nullptr;
    PopUpWindow* box = manager != nullptr ? manager->GetWindow<PopUpWindow>() : nullptr;
    if (box == nullptr) {
        Engine::Log::Error("Cannot show the message box: no window manager or no PopUpWindow");
        return;
    }
    manager->Show<PopUpWindow, std::string>(message);
    if (onOkay) box->OnOkay(std::move(onOkay));
}

}  // namespace Brevanto::Utils::UI
