/*
 * Settles one yes or no result for a showing. The buttons reach it through Answer, and
 * CloseOpenResult fills in false when the showing ends first; both look at Resolved() before they
 * resolve, so the earliest outcome stands. The toggle never answers anything, it only decides
 * whether the accept button can be pressed.
 */
#include "ui/stock/PrivacyPolicyWindow.h"

#include <stdexcept>

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/HandleTraits.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace Brevanto::Utils::UI {

void PrivacyPolicyWindow::Init(Windows::WindowsManager* manager) {
    Base::Init(manager);
    Engine::UI::Button* accept = acceptButton_.Get();
    SimpleToggle* toggle = agreementToggle_.Get();
    // Only these two are required. A template without privacyText still works, because
    // OnStartShowing checks that handle before it uses it.
    if (accept == nullptr || toggle == nullptr)
        throw std::runtime_error("PrivacyPolicyWindow: the template needs acceptButton and agreementToggle");
    accept->OnClick().AddListener(this, &PrivacyPolicyWindow::OnAccepClick);
    toggle->OnValueChanged().AddListener(this, &PrivacyPolicyWindow::OnAgreementToggleValueChanged);
    // Only an answer ends this window: no close button, so the back key does not close it either.
    SetCloseButton(nullptr);
}

void PrivacyPolicyWindow::OnStartShowing(const Args& arguments) {
    Base::OnStartShowing(arguments);
    if (HyperLink* link = privacyText_.Get())
        if (Engine::UI::Text* text = link->Text()) text->SetText(arguments.messageBody);
    if (SimpleToggle* toggle = agreementToggle_.Get()) toggle->SetValue(arguments.acceptedByDefault);
    // SetValue does not notify listeners, so the accept button has to be brought in line by hand;
    // otherwise it would keep the state of the previous showing.
    OnAgreementToggleValueChanged(arguments.acceptedByDefault);
}

void PrivacyPolicyWindow::OnAgreementToggleValueChanged(bool agreed) {
    if (Engine::UI::Button* accept = acceptButton_.Get()) accept->SetInteractable(agreed);
}

void PrivacyPolicyWindow::OnAccepClick() {
    Answer(true);
}

void PrivacyPolicyWindow::OnDenyClick() {
    Answer(false);
}

void PrivacyPolicyWindow::Answer(bool accepted) {
    // The hide takes time and the buttons still take clicks meanwhile: accept followed by decline
    // stays true.
    if (Resolved()) return;
    Resolve(accepted);
    Hide();
}

void PrivacyPolicyWindow::CloseOpenResult(bool destroyed) {
    // Ended without an answer: no consent was given.
    if (!Resolved()) Resolve(false);
    // Called last, so the base class finds the result already settled as false.
    Base::CloseOpenResult(destroyed);
}

void PrivacyPolicyWindow::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Base::VisitFields(visitor);
    visitor.Field("acceptButton", acceptButton_);
    visitor.Field("agreementToggle", agreementToggle_);
    visitor.Field("privacyText", privacyText_);
}

void PrivacyPolicyWindow::DeclareType(Engine::Reflect::TypeBuilder<PrivacyPolicyWindow>& type) {
    // The template's buttons call these by name.
    type.Method("OnAccepClick", &PrivacyPolicyWindow::OnAccepClick)
        .Method("OnDenyClick", &PrivacyPolicyWindow::OnDenyClick);
}

}  // namespace Brevanto::Utils::UI
