#pragma once
// EnterTextWindow: asks the user for a short text (a display name). Shown through the manager's
// typed show with an EnterTextArgs, it answers the confirmed text. A text shorter than
// minCharsAmount (UTF-16 units) gets the "#too_short" toast and the window stays open with the
// text kept. Closed without a confirmation, the result is rejected (WindowClosedError).

#include <string>

#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/windows/WindowWithArgsAndResult.h"

namespace Brevanto::Utils::UI {

class EnterTextArgs {
public:
    std::string titleKey;
    // The input's maximum length in UTF-16 units; 0 for none.
    int characherLimit = 12;
    int minCharsAmount = 3;
    std::string originalText;
};

class EnterTextWindow : public Windows::WindowWithArgsAndResult<EnterTextArgs, std::string> {
public:
    using Base = Windows::WindowWithArgsAndResult<EnterTextArgs, std::string>;
    // Throws when the template has no confirm button or no text field.
    void Init(Windows::WindowsManager* manager) override;
    using Base::OnStartShowing;
    void OnStartShowing(const EnterTextArgs& args) override;
    void OnConfirmClick();

    Engine::UI::InputField* TextField() const { return textField_.Get(); }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

private:
    Engine::WeakHandle<Engine::UI::InputField> textField_;
    Engine::WeakHandle<Engine::UI::Text> title_;
    Engine::WeakHandle<Engine::UI::Button> confirmButton_;
};

}  // namespace Brevanto::Utils::UI
