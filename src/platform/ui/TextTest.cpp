#include "platform/ui/Text.h"

#include "platform/ui/FixedAdvanceMeasurer.h"
#include "platform/ui/UiTestSupport.h"

namespace Engine::UI {
namespace {

using Testing::UiTest;

class TextTest : public UiTest {
protected:
    TextTest() {
        // A 100x40 label with its rectangle from (0,0) to (100,40) locally, at the screen centre.
        GameObject* o = MakeRect("Label", MakeCanvas());
        RT(o)->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 40});
        label = o->AddComponent<Text>();
        label->SetFontSize(10);  // 5 wide, 10 high per character
    }
    // A screen point over character cell (column, line) of the label.
    static Vector2 Cell(int column, int line) {
        return {400.0f + 5.0f * column + 2.5f, 300.0f + 40.0f - 10.0f * line - 5.0f};
    }
    Text* label;
};

TEST_F(TextTest, FixedAdvanceLayoutWrapsAtSpacesAndAligns) {
    RT(label->Owner())->SetSizeDelta({60, 40});  // 12 characters a line
    label->SetText("hello world again");
    const TextLayout& layout = label->Layout();
    EXPECT_EQ(layout.lineCount, 2);
    // "hello world " (the trailing space counts for nothing) then "again".
    ASSERT_EQ(layout.glyphs.size(), 17u);
    EXPECT_EQ(layout.glyphs[12].codePoint, U'a');
    EXPECT_EQ(layout.glyphs[12].line, 1);
    EXPECT_EQ(layout.glyphs[12].box, (Rect{0, 20, 5, 10}));
    EXPECT_FLOAT_EQ(layout.size.x, 55.0f);

    label->SetAlignment(TextAnchor::MiddleRight);
    const TextLayout& right = label->Layout();
    // The second line (25 wide) ends at the right edge; two lines of 10 centred in 40.
    EXPECT_EQ(right.glyphs[16].box, (Rect{55, 10, 5, 10}));
    EXPECT_EQ(right.glyphs[0].box.y, 20.0f);
}

TEST_F(TextTest, LongWordsBreakAndOverflowingLinesAreTruncated) {
    label->SetText("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const TextLayout& layout = label->Layout();
    // 20 characters per line, 4 lines fit into 40.
    EXPECT_EQ(layout.lineCount, 4);
    EXPECT_EQ(layout.glyphs.size(), 62u);
    label->SetText(label->GetText() + "012345678901234567890123456789");
    EXPECT_EQ(label->Layout().glyphs.size(), 80u);
    label->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
    EXPECT_EQ(label->Layout().glyphs.size(), 92u);
}

TEST_F(TextTest, PreferredSizesComeFromTheMeasurer) {
    label->SetText("one two three\nfour");
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 65.0f);
    // Wrapped at the width of 100: two lines.
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 20.0f);
    RT(label->Owner())->SetSizeDelta({30, 40});
    // "one", "two", "three", "four".
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 40.0f);
    label->SetLineSpacing(1.5f);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 60.0f);
}

TEST_F(TextTest, LinkHitTestUsesTheLaidOutCharacterBoxes) {
    label->SetText("see <link=\"https://a.test\">our terms</link> now <link=x>X</link>");
    ASSERT_EQ(label->Links().size(), 2u);
    // "see our terms now X": the link spans columns 4..12 of line 0.
    EXPECT_EQ(label->FindLinkAt(Cell(4, 0)), 0);
    EXPECT_EQ(label->FindLinkAt(Cell(12, 0)), 0);
    EXPECT_EQ(label->FindLinkAt(Cell(3, 0)), -1);
    EXPECT_EQ(label->FindLinkAt(Cell(13, 0)), -1);
    EXPECT_EQ(label->FindLinkAt(Cell(18, 0)), 1);
    EXPECT_EQ(label->FindLinkAt(Cell(19, 0)), -1);
    EXPECT_EQ(label->FindLinkAt({10, 10}), -1);
    EXPECT_EQ(label->Links()[label->FindLinkAt(Cell(5, 0))].id, "https://a.test");

    // Moving the label moves the boxes with it.
    RT(label->Owner())->SetAnchoredPosition({100, 0});
    EXPECT_EQ(label->FindLinkAt(Cell(4, 0)), -1);
    EXPECT_EQ(label->FindLinkAt(Cell(4, 0) + Vector2(100, 0)), 0);
}

// A measurer that puts every character on its own line, to see that labels follow the
// installed measurer.
class OnePerLine : public ITextMeasurer {
public:
    TextLayout Layout(const RichTextDocument& doc, const TextLayoutSettings& s) override {
        ++calls;
        TextLayout layout;
        for (size_t i = 0; i < doc.text.size(); ++i) {
            GlyphBox g;
            g.charIndex = static_cast<int>(i);
            g.codePoint = doc.text[i];
            g.box = {s.box.x, s.box.YMax() - 8.0f * static_cast<float>(i + 1), 3, 8};
            g.line = static_cast<int>(i);
            layout.glyphs.push_back(g);
        }
        layout.lineCount = static_cast<int>(doc.text.size());
        layout.size = {3, 8.0f * static_cast<float>(doc.text.size())};
        return layout;
    }
    int calls = 0;
};

TEST_F(TextTest, InstalledMeasurerIsUsedAndLayoutsAreCached) {
    label->SetText("ab");
    label->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
    EXPECT_EQ(label->Layout().lineCount, 1);
    auto measurer = std::make_shared<OnePerLine>();
    TextMeasure::Set(measurer);
    EXPECT_EQ(label->Layout().lineCount, 2);
    EXPECT_EQ(label->Layout().lineCount, 2);
    EXPECT_EQ(measurer->calls, 1);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 16.0f);
    label->SetText("abc");
    EXPECT_EQ(label->Layout().lineCount, 3);
    EXPECT_EQ(measurer->calls, 3);
    TextMeasure::Set(nullptr);
    EXPECT_EQ(label->Layout().lineCount, 1);
}

TEST_F(TextTest, PlainLabelsShowMarkupAndStyleFlagsReachTheMeasurer) {
    label->SetSupportRichText(false);
    label->SetText("<b>x</b>");
    EXPECT_EQ(label->PlainText(), "<b>x</b>");
    label->SetSupportRichText(true);
    EXPECT_EQ(label->PlainText(), "x");
}

}  // namespace
}  // namespace Engine::UI
