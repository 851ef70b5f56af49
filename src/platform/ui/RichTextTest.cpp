#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine::UI {
namespace {

struct ParseCase {
    const char* markup;
    const char* plain;
};

TEST(RichTextTest, TagsAreRemovedAndTheRestShowsAsWritten) {
    const ParseCase cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> text", "bold text"},
        {"<B>upper</B>", "upper"},
        {"<color=#FF0000>red</color>", "red"},
        {"<color=\"blue\">q</color>", "q"},
        {"<link=\"https://x.test/a?b=c\">here</link>", "here"},
        {"a < b and c > d", "a < b and c > d"},
        {"<size=12>not ours</size>", "<size=12>not ours</size>"},
        {"<color=#GGHHII>bad colour</color>", "<color=#GGHHII>bad colour"},
        {"</b>stray close", "stray close"},
        {"<b>never closed", "never closed"},
        {"<noparse><b></noparse>", "<b>"},
        {"unterminated <b", "unterminated <b"},
        {"caf\xC3\xA9 <i>\xE6\x97\xA5</i>", "caf\xC3\xA9 \xE6\x97\xA5"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(RichText::StripTags(c.markup), c.plain);
    }
}

TEST(RichTextTest, RunsCarryNestedStyles) {
    const RichTextDocument doc = RichText::Parse("a<b>b<color=#00FF0080>c</color>d</b><color=red>e");
    ASSERT_EQ(doc.PlainText(), "abcde");
    ASSERT_EQ(doc.runs.size(), 5u);
    EXPECT_FALSE(doc.runs[0].bold);
    EXPECT_TRUE(doc.runs[1].bold);
    EXPECT_FALSE(doc.runs[1].hasColor);
    EXPECT_TRUE(doc.runs[2].bold);
    ASSERT_TRUE(doc.runs[2].hasColor);
    EXPECT_NEAR(doc.runs[2].color.g, 1.0f, 1e-6f);
    EXPECT_NEAR(doc.runs[2].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(doc.runs[3].bold);
    EXPECT_FALSE(doc.runs[3].hasColor);
    EXPECT_FALSE(doc.runs[4].bold);
    EXPECT_EQ(doc.runs[4].color, (Color{1, 0, 0, 1}));
}

TEST(RichTextTest, ColourForms) {
    Color c;
    EXPECT_TRUE(RichText::TryParseColor("#F80", c));
    EXPECT_EQ(c, (Color{1.0f, 136.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(RichText::TryParseColor("#0000FF40", c));
    EXPECT_NEAR(c.a, 64.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(RichText::TryParseColor("Yellow", c));
    EXPECT_EQ(c, (Color{1, 1, 0, 1}));
    const Color before = c;
    EXPECT_FALSE(RichText::TryParseColor("#12345", c));
    EXPECT_FALSE(RichText::TryParseColor("rouge", c));
    EXPECT_EQ(c, before);
}

TEST(RichTextTest, LinksFormATableOfCharacterRanges) {
    const RichTextDocument doc = RichText::Parse(
        "Read <link=\"https://a.test/privacy\">the policy</link> and <link=terms><b>terms</b></link>.");
    ASSERT_EQ(doc.links.size(), 2u);
    EXPECT_EQ(doc.links[0], (TextLink{"https://a.test/privacy", 5, 10}));
    EXPECT_EQ(doc.links[1], (TextLink{"terms", 20, 5}));
    EXPECT_EQ(doc.LinkAt(5), 0);
    EXPECT_EQ(doc.LinkAt(14), 0);
    EXPECT_EQ(doc.LinkAt(15), -1);
    EXPECT_EQ(doc.LinkAt(22), 1);
    EXPECT_EQ(doc.RunAt(22)->link, 1);
    EXPECT_TRUE(doc.RunAt(22)->bold);

    // A new link ends the open one; an unclosed link runs to the end.
    const RichTextDocument open = RichText::Parse("<link=a>one<link=b>two");
    ASSERT_EQ(open.links.size(), 2u);
    EXPECT_EQ(open.links[0], (TextLink{"a", 0, 3}));
    EXPECT_EQ(open.links[1], (TextLink{"b", 3, 3}));
}

TEST(RichTextTest, EscapedOutsideTextShowsExactlyAndCannotInjectTags) {
    const std::string hostile[] = {
        "<b>bold?</b>", "</noparse><color=red>x", "<link=\"evil\">click</link>",
        "<<noparse>>",  "plain & simple",         "broken \xFF utf8",
    };
    for (const std::string& text : hostile) {
        SCOPED_TRACE(text);
        const std::string markup = "<color=#00FF00>" + RichText::Escape(text) + "</color>";
        const RichTextDocument doc = RichText::Parse(markup);
        const std::string expected = text == "broken \xFF utf8" ? "broken \xEF\xBF\xBD utf8" : text;
        EXPECT_EQ(doc.PlainText(), expected);
        EXPECT_TRUE(doc.links.empty());
        for (const TextRun& run : doc.runs) {
            EXPECT_FALSE(run.bold);
            EXPECT_EQ(run.color, (Color{0, 1, 0, 1}));
        }
    }
}

TEST(RichTextTest, PlainModeKeepsMarkupAsText) {
    const RichTextDocument doc = RichText::Parse("<b>x</b>", false);
    EXPECT_EQ(doc.PlainText(), "<b>x</b>");
    ASSERT_EQ(doc.runs.size(), 1u);
    EXPECT_FALSE(doc.runs[0].bold);
}

TEST(RichTextTest, ManyStrayBracketsStayLinear) {
    std::string text(200000, '<');
    text += ">";
    const RichTextDocument doc = RichText::Parse(text);
    EXPECT_EQ(doc.text.size(), 200001u);
}

}  // namespace
}  // namespace Engine::UI
