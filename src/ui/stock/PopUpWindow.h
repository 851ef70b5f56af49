#pragma once
// PopUpWindow: the message box. Shown with a message key (Show<PopUpWindow, std::string>), it
// shows the message and an okay button that closes it. OnOkay, called right after the show
// request, turns it into a confirmation: the cancel button appears, okay runs the action once
// and closes, cancel only closes. An action given while the show request still waits in the
// manager's queue belongs to that showing; a showing without one has no cancel button.

#include <functional>
#include <string>

#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/windows/WindowWithArgs.h"

namespace Brevanto::Utils::UI {

class PopUpWindow : public Windows::WindowWithArgs<std::string> {
public:
    using Windows::WindowWithArgs<std::string>::Show;
    // Throws when the template has no okay button.
    void Init(Windows::WindowsManager* manager) override;
    void Show(std::string messageKey) override;
    void SetArgs(std::string messageKey) override;
    using Windows::WindowWithArgs<std::string>::OnStartShowing;
    void OnStartShowing(const std::string& messageKey) override;
    void OnStartHiding() override;
    void OnHidden() override;

    void OnOkay(std::function<void()> onOkay);
    void OnOkayClicked();

    // Whether an okay action waits for okay (in the current or the requested showing).
    bool HasOkayAction() const { return static_cast<bool>(onOkay_) || static_cast<bool>(nextOnOkay_); }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

private:
    void NoteShowRequest();
    void OnCancelClicked();
    void SetCancelActive(bool active);

    Engine::WeakHandle<Engine::UI::Text> messageText_;
    Engine::WeakHandle<Engine::UI::Button> okayButton_;
    Engine::WeakHandle<Engine::UI::Button> cancelButton_;
    std::function<void()> onOkay_;
    // A show was requested and its showing has not started yet.
    bool showPending_ = false;
    bool hiding_ = false;
    std::function<void()> nextOnOkay_;
};

// Shows the message box of the running application with `message` and, when given, `onOkay` as
// its confirmation. Its form fits the login module's web confirmation. Without a window manager
// or a registered box the request is logged and nothing runs.
void ShowPopUp(const std::string& message, std::function<void()> onOkay = {});

}  // namespace Brevanto::Utils::UI
