#pragma once
// InputField: a one- or multi-line text entry. It takes the focus when clicked or selected and
// then edits its text from the frame's typed text and editing keys (Input::TextEvents): typed
// characters go in at the caret if the content type accepts them and the character limit
// (counted in UTF-16 units, 0 for none) leaves room; Backspace and Delete remove characters;
// the arrows, Home and End move the caret; Return ends editing on a single line (or adds a line
// break in MultiLineNewline); Escape restores the text the editing began with and ends it.
// Losing the selection ends editing too. Every change raises onValueChanged; the end raises
// onEndEdit (and, for Return, onSubmit first). The label shows the text as typed (escaped, so
// typed markup shows as written), or asterisks for passwords; the placeholder shows while the
// text is empty.

#include <cstdint>
#include <string>

#include "platform/engine/WeakHandle.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Engine::UI {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType : int32_t {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9,
    };
    enum class LineType : int32_t { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    using OnChangeEvent = UIEvent<const std::string&>;
    using SubmitEvent = UIEvent<const std::string&>;

    ~InputField() override;

    const std::string& GetText() const { return text_; }
    // Invalid UTF-8 is repaired and the text cut to the character limit (never inside a
    // character); raises onValueChanged when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int CharacterLimit() const { return characterLimit_; }
    // Applies to later edits and SetText; a text already longer stays as it is.
    void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type);
    LineType GetLineType() const { return lineType_; }
    void SetLineType(LineType type) { lineType_ = type; }

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // In characters (code points) of the text.
    int CaretPosition() const { return caret_; }
    void SetCaretPosition(int position);

    OnChangeEvent& OnValueChanged() { return onValueChanged_; }
    SubmitEvent& OnEndEdit() { return onEndEdit_; }
    SubmitEvent& OnSubmit() { return onSubmit_; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    void VisitFields(Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Reflect::TypeBuilder<InputField>& type);

private:
    bool Accepts(const std::u32string& text, size_t position, char32_t& c) const;
    bool FitsLimit(const std::u32string& text, char32_t c) const;
    void Edit(std::u32string text, int caret);
    void ProcessTyping();
    void UpdateLabel();
    void Finish(bool submitted, bool canceled);

    std::string text_;
    int32_t characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    WeakHandle<Text> textComponent_;
    WeakHandle<Graphic> placeholder_;
    OnChangeEvent onValueChanged_;
    SubmitEvent onEndEdit_;
    SubmitEvent onSubmit_;

    bool focused_ = false;
    int caret_ = 0;
    std::string originalText_;
};

}  // namespace Engine::UI
