/*
 * Runs one text request: showing fills the title and the field from the arguments, and a confirm
 * click either resolves the result and hides, or shows a toast and changes nothing else. Init
 * insists on the field and the button, but the handles are weak, so later code checks the field
 * again before using it.
 */
#include "ui/stock/EnterTextWindow.h"

#include <stdexcept>

#include "core/interfaces/IWindowsManager.h"
#include "platform/reflect/HandleTraits.h"
#include "platform/ui/Utf8.h"
#include "ui/stock/LocalizedLabel.h"
#include "ui/stock/PopUpMessage.h"
#include "ui/windows/WindowsManager.h"

namespace Brevanto::Utils::UI {

void EnterTextWindow::Init(Windows::WindowsManager* manager) {
    Base::Init(manager);
    Engine::UI::Button* confirm = confirmButton_.Get();
    if (confirm == nullptr) throw std::runtime_error("EnterTextWindow: the template has no confirmButton");
    if (textField_.Get() == nullptr)
        throw std::runtime_error("EnterTextWindow: the template has no textField");
    confirm->OnClick().AddListener(this, &EnterTextWindow::OnConfirmClick);
}

void EnterTextWindow::OnStartShowing(const EnterTextArgs& args) {
    Base::OnStartShowing(args);
    SetLocalizedText(title_.Get(), args.titleKey);
    if (Engine::UI::InputField* field = textField_.Get()) {
        // The limit first, so the starting text keeps to it as well.
        field->SetCharacterLimit(args.characherLimit);
        field->SetText(args.originalText);
    }
}

void EnterTextWindow::OnConfirmClick() {
    Engine::UI::InputField* field = textField_.Get();
    // A second click while the window is still hiding finds the result resolved and stops here.
    if (field == nullptr || Resolved()) return;
    const std::string text = field->GetText();
    const std::size_t length = Engine::UI::Utf8::Utf16Length(text);
    // A minimum of zero or less turns the check off, and testing the sign first keeps a negative
    // one from becoming huge in the cast. With the default of 3, "ab" has length 2 and is turned
    // down, while "abc" passes.
    if (Arguments().minCharsAmount > 0 && length < static_cast<std::size_t>(Arguments().minCharsAmount)) {
        if (Windows::WindowsManager* manager = Manager())
            manager->Show<PopUpMessage, std::string>(std::string("#too_short"));
        return;
    }
    // Resolved before the hide, since a window closed without a result rejects it.
    Resolve(text);
    Hide();
}

void EnterTextWindow::VisitFields(Engine::Reflect::FieldVisitor& v) {
    Base::VisitFields(v);
    v.Field("textField", textField_);
    v.Field("title", title_);
    v.Field("confirmButton", confirmButton_);
}

}  // namespace Brevanto::Utils::UI
