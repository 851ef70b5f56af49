#pragma once
// DialogWindow: a yes-or-cancel question. ShowDialog sets the texts and answers the promise of
// the answer; the caller then shows the window (Show<DialogWindow>()). Yes answers true, cancel
// false. The promise always settles: hiding the window without an answer (close button, back
// key, HideAll) answers false, and so does a newer ShowDialog for the question it replaces.

#include <string>

#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promise/Promise.h"
#include "ui/windows/Window.h"

namespace Brevanto::Utils::UI {

class DialogWindow : public Windows::Window {
public:
    // Throws when the template lacks the yes or the cancel button.
    void Init(Windows::WindowsManager* manager) override;

    Promises::IPromisePtr<bool> ShowDialog(const std::string& messageKey, const std::string& yesKey = "#yes",
                                           const std::string& cancelKey = "#cancel");
    void OnStartShowing() override;
    void OnStartHiding() override;
    void OnYesClick();
    void OnCancelClick();

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

protected:
    void CloseOpenResult(bool destroyed) override;

private:
    void Answer(bool answer);

    Engine::WeakHandle<Engine::UI::Text> messageText_;
    Engine::WeakHandle<Engine::UI::Text> cancelText_;
    Engine::WeakHandle<Engine::UI::Text> yesText_;
    Engine::WeakHandle<Engine::UI::Button> yesButton_;
    Engine::WeakHandle<Engine::UI::Button> cancelButton_;
    Promises::PromisePtr<bool> promise_;
    bool promiseOnScreen_ = false;
    bool hiding_ = false;
};

}  // namespace Brevanto::Utils::UI
