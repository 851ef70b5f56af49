#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace Engine::UI {

namespace {

bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsLetter(char32_t c) {
    return IsAsciiLetter(c) || c >= 0xC0;
}
char32_t ToUpper(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - 32 : c;
}
char32_t ToLower(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c + 32 : c;
}

size_t Utf16Units(const std::u32string& text) {
    size_t units = 0;
    for (char32_t c : text) units += Utf8::Utf16Units(c);
    return units;
}

}  // namespace

InputField::~InputField() = default;

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    if (type != ContentType::Standard && type != ContentType::Autocorrected && type != ContentType::Custom)
        lineType_ = LineType::SingleLine;
    UpdateLabel();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

void InputField::SetTextWithoutNotify(std::string text) {
    std::string clean = Utf8::Sanitize(text);
    if (lineType_ == LineType::SingleLine)
        std::erase_if(clean, [](char c) { return c == '\n' || c == '\r'; });
    if (characterLimit_ > 0)
        clean.resize(Utf8::PrefixBytesWithinUtf16(clean, static_cast<size_t>(characterLimit_)));
    text_ = std::move(clean);
    caret_ = std::min(caret_, static_cast<int>(Utf8::CodePointCount(text_)));
    if (focused_) caret_ = static_cast<int>(Utf8::CodePointCount(text_));
    UpdateLabel();
}

void InputField::SetText(std::string text) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    if (text_ != before) onValueChanged_.Invoke(text_);
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(Utf8::CodePointCount(text_)));
}

bool InputField::Accepts(const std::u32string& text, size_t pos, char32_t& c) const {
    if (c < 0x20 && c != U'\n') return false;
    if (c == 0x7F) return false;
    if (c == U'\n' && lineType_ != LineType::MultiLineNewline) return false;
    switch (contentType_) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password:
        case ContentType::Custom:
            return true;
        case ContentType::IntegerNumber:
            if (IsDigit(c)) return !(pos == 0 && !text.empty() && text[0] == U'-');
            return c == U'-' && pos == 0 && (text.empty() || text[0] != U'-');
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return !(pos == 0 && !text.empty() && text[0] == U'-');
            if (c == U'-') return pos == 0 && (text.empty() || text[0] != U'-');
            if (c == U'.' || c == U',') {
                c = U'.';
                return text.find(U'.') == std::u32string::npos;
            }
            return false;
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return IsAsciiLetter(c) || IsDigit(c);
        case ContentType::Name: {
            const char32_t previous = pos > 0 ? text[pos - 1] : U' ';
            if (IsLetter(c)) {
                c = (pos == 0 || previous == U' ') ? ToUpper(c) : ToLower(c);
                return true;
            }
            if (c == U' ') return pos > 0 && previous != U' ' && (pos >= text.size() || text[pos] != U' ');
            if (c == U'\'') return pos > 0 && IsLetter(previous) && text.find(U'\'') == std::u32string::npos;
            return false;
        }
        case ContentType::EmailAddress: {
            if (IsAsciiLetter(c) || IsDigit(c)) return true;
            if (c == U'@') return text.find(U'@') == std::u32string::npos;
            static const std::u32string allowed = U"!#$%&'*+-/=?^_`{|}~";
            if (allowed.find(c) != std::u32string::npos) return true;
            if (c == U'.') {
                const char32_t previous = pos > 0 ? text[pos - 1] : U'.';
                const char32_t next = pos < text.size() ? text[pos] : U'\0';
                return previous != U'.' && next != U'.';
            }
            return false;
        }
    }
    return false;
}

bool InputField::FitsLimit(const std::u32string& text, char32_t c) const {
    return characterLimit_ <= 0 ||
           Utf16Units(text) + Utf8::Utf16Units(c) <= static_cast<size_t>(characterLimit_);
}

void InputField::Edit(std::u32string text, int caret) {
    const std::string updated = Utf8::FromCodePoints(text);
    caret_ = std::clamp(caret, 0, static_cast<int>(text.size()));
    if (updated == text_) {
        UpdateLabel();
        return;
    }
    text_ = updated;
    UpdateLabel();
    onValueChanged_.Invoke(text_);
}

void InputField::ProcessTyping() {
    // Listeners may destroy the field while it handles the frame's typing.
    const WeakHandle<InputField> alive = WeakAs<InputField>();
    for (const Input::TextEvent& e : Input::TextEvents()) {
        if (alive.Get() == nullptr || !focused_) return;
        std::u32string text = Utf8::ToCodePoints(text_);
        size_t caret = static_cast<size_t>(std::clamp(caret_, 0, static_cast<int>(text.size())));
        if (e.kind == Input::TextEvent::Kind::Text) {
            bool changed = false;
            for (char32_t c : Utf8::ToCodePoints(e.text)) {
                if (c == U'\r') c = U'\n';
                if (c == U'\n' && lineType_ != LineType::MultiLineNewline) continue;
                if (!Accepts(text, caret, c) || !FitsLimit(text, c)) continue;
                text.insert(caret, 1, c);
                ++caret;
                changed = true;
            }
            if (changed) Edit(std::move(text), static_cast<int>(caret));
            continue;
        }
        switch (e.key) {
            case Input::KeyCode::Backspace:
                if (caret > 0) {
                    text.erase(caret - 1, 1);
                    Edit(std::move(text), static_cast<int>(caret - 1));
                }
                break;
            case Input::KeyCode::Delete:
                if (caret < text.size()) {
                    text.erase(caret, 1);
                    Edit(std::move(text), static_cast<int>(caret));
                }
                break;
            case Input::KeyCode::LeftArrow:
                if (caret > 0) caret_ = static_cast<int>(caret - 1);
                break;
            case Input::KeyCode::RightArrow:
                if (caret < text.size()) caret_ = static_cast<int>(caret + 1);
                break;
            case Input::KeyCode::Home:
            case Input::KeyCode::UpArrow:
                caret_ = 0;
                break;
            case Input::KeyCode::End:
            case Input::KeyCode::DownArrow:
                caret_ = static_cast<int>(text.size());
                break;
            case Input::KeyCode::Return:
            case Input::KeyCode::KeypadEnter:
                if (lineType_ == LineType::MultiLineNewline) {
                    if (FitsLimit(text, U'\n')) {
                        text.insert(caret, 1, U'\n');
                        Edit(std::move(text), static_cast<int>(caret + 1));
                    }
                } else {
                    Finish(true, false);
                }
                break;
            case Input::KeyCode::Escape:
                Finish(false, true);
                break;
            default:
                break;
        }
    }
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.Get()) {
        std::string shown;
        if (contentType_ == ContentType::Password) {
            shown.assign(Utf8::CodePointCount(text_), '*');
        } else {
            shown = text_;
        }
        label->SetText(label->SupportRichText() ? RichText::Escape(shown) : shown);
    }
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsActive() || !IsInteractable()) return;
    focused_ = true;
    originalText_ = text_;
    caret_ = static_cast<int>(Utf8::CodePointCount(text_));
    Input::SetTextInputWanted(true);
    if (EventSystem::CurrentSelectedGameObject() != Owner()) EventSystem::SetSelectedGameObject(Owner());
}

void InputField::DeactivateInputField() {
    Finish(false, false);
}

void InputField::Finish(bool submitted, bool canceled) {
    if (!focused_) return;
    focused_ = false;
    Input::SetTextInputWanted(false);
    if (canceled && text_ != originalText_) {
        text_ = originalText_;
        caret_ = static_cast<int>(Utf8::CodePointCount(text_));
        UpdateLabel();
        onValueChanged_.Invoke(text_);
    }
    if (submitted) onSubmit_.Invoke(text_);
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::Start() {
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (focused_ && !Input::TextEvents().empty()) ProcessTyping();
}

void InputField::VisitFields(Reflect::FieldVisitor& v) {
    Selectable::VisitFields(v);
    std::string text = text_;
    v.Field("text", text);
    v.Field("characterLimit", characterLimit_);
    v.Field("contentType", contentType_);
    v.Field("lineType", lineType_);
    v.Field("textComponent", textComponent_);
    v.Field("placeholder", placeholder_);
    v.Field("onValueChanged", onValueChanged_);
    v.Field("onEndEdit", onEndEdit_);
    v.Field("onSubmit", onSubmit_);
    if (text != text_) SetTextWithoutNotify(std::move(text));
}

void InputField::DeclareType(Reflect::TypeBuilder<InputField>& type) {
    type.Base<Selectable>()
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace Engine::UI
