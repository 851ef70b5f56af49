#pragma once
// PrivacyPolicyWindow: asks the player to accept the privacy policy and the terms of service
// before the first login. It shows the caller's rich text with its links, an agreement toggle and
// an accept button that can be pressed only while the toggle is on; the template's refusal button
// calls OnDenyClick. The result is true for an acceptance and false for a refusal.
//
// Every showing settles: the window has no close button (the back key leaves it alone), and a
// showing that ends without an answer anyway (the window hidden by others or destroyed) answers
// false, so whoever waits for consent is never left waiting and never hears a consent that was
// not given.

#include "core/interfaces/PrivacyPolicyWindowArgs.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "ui/widgets/HyperLink.h"
#include "ui/widgets/SimpleToggle.h"
#include "ui/windows/WindowWithArgsAndResult.h"

namespace Brevanto::Utils::UI {

class PrivacyPolicyWindow : public Windows::WindowWithArgsAndResult<Core::PrivacyPolicyWindowArgs, bool> {
public:
    using Args = Core::PrivacyPolicyWindowArgs;
    using Base = Windows::WindowWithArgsAndResult<Core::PrivacyPolicyWindowArgs, bool>;
    using Base::OnStartShowing;

    // Throws when the template lacks the accept button or the agreement toggle.
    void Init(Windows::WindowsManager* manager) override;
    void OnStartShowing(const Args& arguments) override;

    void OnAgreementToggleValueChanged(bool agreed);
    void OnAccepClick();
    void OnDenyClick();

    Engine::UI::Button* AcceptButton() const { return acceptButton_.Get(); }
    SimpleToggle* AgreementToggle() const { return agreementToggle_.Get(); }
    HyperLink* PrivacyText() const { return privacyText_.Get(); }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<PrivacyPolicyWindow>& type);

protected:
    void CloseOpenResult(bool destroyed) override;

private:
    // The first answer of a showing counts and asks for the hide; later clicks change nothing.
    void Answer(bool accepted);

    Engine::WeakHandle<Engine::UI::Button> acceptButton_;
    Engine::WeakHandle<SimpleToggle> agreementToggle_;
    Engine::WeakHandle<HyperLink> privacyText_;
};

}  // namespace Brevanto::Utils::UI
