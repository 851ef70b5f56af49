/*
 * Carries one pending promise from ShowDialog to its answer. The button handlers, a newer question
 * and the closing of the window all go through Answer, which empties promise_ before resolving, so
 * the first answer wins and later ones find nothing to settle. Two flags decide whether a close
 * belongs to the pending question: promiseOnScreen_ says it has been on screen, hiding_ that the
 * window is already on its way out.
 */
#include "ui/stock/DialogWindow.h"

#include <stdexcept>
#include <utility>

#include "platform/reflect/HandleTraits.h"
#include "ui/stock/LocalizedLabel.h"

namespace Brevanto::Utils::UI {

void DialogWindow::Init(Windows::WindowsManager* manager) {
    Windows::Window::Init(manager);
    Engine::UI::Button* yes = yesButton_.Get();
    Engine::UI::Button* cancel = cancelButton_.Get();
    if (yes == nullptr || cancel == nullptr)
        throw std::runtime_error("DialogWindow: the template needs yesButton and cancelButton");
    cancel->OnClick().AddListener(this, &DialogWindow::OnCancelClick);
    yes->OnClick().AddListener(this, &DialogWindow::OnYesClick);
}

Promises::IPromisePtr<bool> DialogWindow::ShowDialog(const std::string& messageKey, const std::string& yesKey,
                                                     const std::string& cancelKey) {
    // The question this one replaces is answered as cancelled.
    Answer(false);
    promise_ = Promises::Promise<bool>::Create();
    // On a dialog that stays up the new question is on screen now; otherwise it waits for the
    // next showing, and the hide still to come does not answer it.
    promiseOnScreen_ = IsShown() && !hiding_;
    // The caller gets its own copy, because promise_ is emptied as soon as the question is
    // answered.
    Promises::IPromisePtr<bool> answer = promise_;
    SetLocalizedText(messageText_.Get(), messageKey);
    SetLocalizedText(cancelText_.Get(), cancelKey);
    SetLocalizedText(yesText_.Get(), yesKey);
    return answer;
}

void DialogWindow::OnYesClick() {
    // Answered before hiding, so the false that CloseOpenResult would give finds no promise left.
    Answer(true);
    Hide();
}

void DialogWindow::OnCancelClick() {
    Answer(false);
    Hide();
}

void DialogWindow::OnStartShowing() {
    Windows::Window::OnStartShowing();
    promiseOnScreen_ = true;
}

void DialogWindow::OnStartHiding() {
    Windows::Window::OnStartHiding();
    hiding_ = true;
}

void DialogWindow::CloseOpenResult(bool destroyed) {
    hiding_ = false;
    // A question asked during the hide has promiseOnScreen_ false and stays pending; a destroyed
    // window answers false regardless.
    if (promiseOnScreen_ || destroyed) Answer(false);
}

void DialogWindow::Answer(bool answer) {
    // Taken out of the member first: if resolving leads to a new ShowDialog, the promise stored by
    // it is not cleared here.
    Promises::PromisePtr<bool> promise = std::move(promise_);
    promise_ = nullptr;
    if (promise) promise->Resolve(answer);
}

void DialogWindow::VisitFields(Engine::Reflect::FieldVisitor& v) {
    Windows::Window::VisitFields(v);
    v.Field("messageText", messageText_);
    v.Field("cancelText", cancelText_);
    v.Field("yesText", yesText_);
    v.Field("yesButton", yesButton_);
    v.Field("cancelButton", cancelButton_);
}

}  // namespace Brevanto::Utils::UI
