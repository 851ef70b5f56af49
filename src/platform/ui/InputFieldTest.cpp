#include "platform/ui/InputField.h"

#include <string>
#include <vector>

#include "platform/input/InputFeed.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace Engine::UI {
namespace {

using Input::KeyCode;
using Testing::UiTest;

class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        canvas = MakeCanvas();
        GameObject* o = MakeRect("Field", canvas, {0, 0}, {200, 40});
        o->AddComponent<Image>();
        field = o->AddComponent<InputField>();
        label = MakeRect("Text", o, {0, 0}, {200, 40})->AddComponent<Text>();
        label->SetRaycastTarget(false);
        placeholder = MakeRect("Placeholder", o, {0, 0}, {200, 40})->AddComponent<Text>();
        placeholder->SetRaycastTarget(false);
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->OnValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        field->OnEndEdit().AddListener([this](const std::string& t) { ends.push_back(t); });
        field->OnSubmit().AddListener([this](const std::string& t) { submits.push_back(t); });
    }
    void Focus() {
        input.Tap({400, 300});
        Frame(2);
        ASSERT_TRUE(field->IsFocused());
    }
    void Type(const std::string& text) {
        input.Type(text);
        Frame();
    }
    void Key(KeyCode key) {
        input.Key(key);
        Frame(2);
    }
    GameObject* canvas;
    InputField* field;
    Text* label;
    Text* placeholder;
    std::vector<std::string> changes, ends, submits;
};

TEST_F(InputFieldTest, TypingAndEditingKeysWorkAtTheCaret) {
    Focus();
    EXPECT_TRUE(Input::TextInputWanted());
    Type("abc");
    EXPECT_EQ(field->GetText(), "abc");
    EXPECT_EQ(changes, (std::vector<std::string>{"abc"}));
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "bc");
    EXPECT_EQ(field->CaretPosition(), 0);
    Type("X");
    Key(KeyCode::Delete);
    EXPECT_EQ(field->GetText(), "Xc");
    Key(KeyCode::End);
    Type("\xC3\xA9");
    Key(KeyCode::Home);
    Type("0");
    EXPECT_EQ(field->GetText(), "0Xc\xC3\xA9");
    EXPECT_EQ(changes.back(), "0Xc\xC3\xA9");
    // A held key repeats.
    Input::FeedKey(KeyCode::Delete, true);
    Input::FeedKey(KeyCode::Delete, true, true);
    Frame();
    Input::FeedKey(KeyCode::Delete, false);
    Frame();
    EXPECT_EQ(field->GetText(), "0\xC3\xA9");
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, CharacterLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
    field->SetCharacterLimit(4);
    Focus();
    Type(
        "ab\xF0\x9F\x98\x80"
        "c");  // a, b, an emoji of two units, c
    EXPECT_EQ(field->GetText(), "ab\xF0\x9F\x98\x80");
    Type("d");
    EXPECT_EQ(field->GetText(), "ab\xF0\x9F\x98\x80");

    field->SetCharacterLimit(2);
    field->SetText(
        "a\xF0\x9F\x98\x80"
        "b");
    EXPECT_EQ(field->GetText(), "a");
    field->SetCharacterLimit(3);
    field->SetText("h\xC3\xA9llo");
    EXPECT_EQ(field->GetText(), "h\xC3\xA9l");
    field->SetCharacterLimit(0);
    field->SetText("bad \xFF byte");
    EXPECT_EQ(field->GetText(), "bad \xEF\xBF\xBD byte");
}

TEST_F(InputFieldTest, ReturnSubmitsAndEscapeRestoresTheStartingText) {
    field->SetText("start");
    changes.clear();
    Focus();
    Type("X");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Input::TextInputWanted());
    EXPECT_EQ(submits, (std::vector<std::string>{"startX"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"startX"}));

    field->ActivateInputField();
    Type("Y");
    Key(KeyCode::Escape);
    EXPECT_EQ(field->GetText(), "startX");
    EXPECT_EQ(changes, (std::vector<std::string>{"startX", "startXY", "startX"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"startX", "startX"}));
    EXPECT_EQ(submits.size(), 1u);

    // Typing while not focused changes nothing.
    Type("Z");
    EXPECT_EQ(field->GetText(), "startX");
}

TEST_F(InputFieldTest, ClickingElsewhereEndsEditing) {
    Focus();
    Type("hi");
    input.Tap({50, 50});
    Frame(2);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"hi"}));
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), nullptr);
}

struct ContentCase {
    InputField::ContentType type;
    const char* typed;
    const char* result;
};

TEST_F(InputFieldTest, ContentTypesFilterWhatIsTyped) {
    using T = InputField::ContentType;
    const ContentCase cases[] = {
        {T::IntegerNumber, "-12a3-", "-123"},
        {T::DecimalNumber, "1.2,3", "1.23"},
        {T::Pin, "12ab", "12"},
        {T::Alphanumeric, "a b!1", "ab1"},
        {T::Name, "john  o'ne'il", "John O'neil"},
        {T::EmailAddress, "a..b@@c", "a.b@c"},
        {T::Standard, "tab\there", "tabhere"},
    };
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetContentType(c.type);
        field->SetText("");
        field->ActivateInputField();
        Type(c.typed);
        EXPECT_EQ(field->GetText(), c.result);
        field->DeactivateInputField();
    }
}

TEST_F(InputFieldTest, LabelShowsTypedMarkupAsWrittenAndMasksPasswords) {
    Frame();
    EXPECT_TRUE(placeholder->Enabled());
    Focus();
    Type("<b>x</b>");
    EXPECT_EQ(label->PlainText(), "<b>x</b>");
    EXPECT_FALSE(label->Document().runs.front().bold);
    EXPECT_FALSE(placeholder->Enabled());
    field->SetContentType(InputField::ContentType::Password);
    EXPECT_EQ(label->PlainText(), "********");
}

TEST_F(InputFieldTest, SetTextWithoutNotifyStaysQuiet) {
    field->SetTextWithoutNotify("quiet");
    EXPECT_TRUE(changes.empty());
    field->SetText("quiet");
    EXPECT_TRUE(changes.empty());
    field->SetText("loud");
    EXPECT_EQ(changes, (std::vector<std::string>{"loud"}));
    EXPECT_EQ(label->GetText(), "loud");
}

}  // namespace
}  // namespace Engine::UI
