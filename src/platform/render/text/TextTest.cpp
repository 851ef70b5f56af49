#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/render/text/Bidi.h"
#include "platform/render/text/TextSystem.h"
#include "platform/render/text/Utf8.h"

namespace Engine::Render::Text {
namespace {

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!text.Fonts().Available()) GTEST_SKIP() << "no fonts installed (fonts-dejavu-core)";
    }
    TextLayoutResult Layout(const std::string& s, LayoutSettings settings = {}) {
        TextLayoutResult r;
        text.Layout(s, settings, r);
        return r;
    }
    TextSystem& text = TextSystem::Shared();
};

TEST_F(TextTest, SecondLayoutOfTheSameTextHitsTheGlyphAndShapeCaches) {
    text.ClearCaches();
    LayoutSettings s;
    s.fontSize = 23.0f;
    std::vector<GlyphQuad> quads;
    const TextLayoutResult first = Layout("Cache me, Кэш!", s);
    text.BuildQuads(first, 1.0f, quads);
    const auto glyphsAfterFirst = text.Atlas().GlyphCount();
    const auto missesAfterFirst = text.Atlas().Misses();
    const auto shapeMisses = text.Shaper().Misses();
    EXPECT_GT(glyphsAfterFirst, 5);
    EXPECT_EQ(quads.size(), 12u);  // 14 characters, two spaces draw nothing

    const TextLayoutResult second = Layout("Cache me, Кэш!", s);
    const auto hitsBefore = text.Atlas().Hits();
    std::vector<GlyphQuad> again;
    text.BuildQuads(second, 1.0f, again);
    EXPECT_EQ(text.Atlas().Misses(), missesAfterFirst);
    EXPECT_EQ(text.Atlas().GlyphCount(), glyphsAfterFirst);
    EXPECT_GE(text.Atlas().Hits() - hitsBefore, 12u);
    EXPECT_EQ(text.Shaper().Misses(), shapeMisses);
    ASSERT_EQ(again.size(), quads.size());
    for (size_t i = 0; i < quads.size(); ++i) {
        EXPECT_EQ(again[i].u0, quads[i].u0);
        EXPECT_EQ(again[i].x0, quads[i].x0);
    }

    // Another size is another raster.
    s.fontSize = 31.0f;
    text.BuildQuads(Layout("Cache", s), 1.0f, again);
    EXPECT_GT(text.Atlas().Misses(), missesAfterFirst);
    // The atlas page holds the coverage where the quad points.
    const GlyphQuad& q = quads[0];
    const AtlasPage* page = text.Atlas().Page(q.page);
    ASSERT_NE(page, nullptr);
    int ink = 0;
    for (int y = static_cast<int>(q.v0 * page->height); y < static_cast<int>(q.v1 * page->height); ++y)
        for (int x = static_cast<int>(q.u0 * page->width); x < static_cast<int>(q.u1 * page->width); ++x)
            ink += page->pixels[static_cast<size_t>(y) * static_cast<size_t>(page->width) +
                                static_cast<size_t>(x)] > 128;
    EXPECT_GT(ink, 10);
}

TEST_F(TextTest, ArabicIsJoinedAndLaidOutRightToLeft) {
    const std::string word = "\u0645\u0631\u062D\u0628\u0627";  // marhaban
    const std::u32string codePoints = DecodeUtf8(word);
    std::vector<TextRun> runs;
    ASSERT_TRUE(text.Shaper().Shape(codePoints, nullptr, runs));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].Rtl());
    const auto& joined = *runs[0].glyphs;

    // Each letter alone takes its isolated form; in the word at least some take joining forms
    // (or ligatures, which leave fewer glyphs than letters).
    std::vector<std::uint32_t> isolated;
    for (char32_t c : codePoints) {
        std::vector<TextRun> alone;
        text.Shaper().Shape(std::u32string(1, c), nullptr, alone);
        ASSERT_EQ(alone.size(), 1u);
        ASSERT_EQ(alone[0].glyphs->size(), 1u);
        isolated.push_back((*alone[0].glyphs)[0].glyph);
    }
    int changed = 0;
    for (const ShapedGlyph& g : joined) {
        ASSERT_LT(g.cluster, isolated.size());
        if (g.glyph != isolated[g.cluster]) ++changed;
    }
    EXPECT_TRUE(joined.size() < codePoints.size() || changed >= 2)
        << joined.size() << " glyphs, " << changed << " joining forms";

    // Visual order: the first letter is rightmost.
    const TextLayoutResult r = Layout(word);
    ASSERT_FALSE(r.glyphs.empty());
    const auto first =
        std::find_if(r.glyphs.begin(), r.glyphs.end(), [](const PlacedGlyph& g) { return g.index == 0; });
    const auto last =
        std::find_if(r.glyphs.begin(), r.glyphs.end(), [](const PlacedGlyph& g) { return g.index == 4; });
    ASSERT_NE(first, r.glyphs.end());
    ASSERT_NE(last, r.glyphs.end());
    EXPECT_GT(first->x, last->x);
    EXPECT_GT(r.boxes[0].x0, r.boxes[4].x0);
    EXPECT_TRUE(r.lines[0].rtl);
}

TEST_F(TextTest, FallbackFindsACjkFontForJapaneseAndDefaultKeepsLatinAndCyrillic) {
    const FontChoice latin = text.Fonts().Resolve(U'A', false, {});
    const FontChoice cyrillic = text.Fonts().Resolve(U'Ж', false, {});
    ASSERT_NE(latin.font, nullptr);
    EXPECT_EQ(latin.font, cyrillic.font);
    EXPECT_EQ(latin.font->Family(), text.Fonts().DefaultFamily());

    for (char32_t c : {U'日', U'の', U'カ'}) {
        const FontChoice cjk = text.Fonts().Resolve(c, false, latin);
        ASSERT_NE(cjk.font, nullptr);
        EXPECT_NE(cjk.font, latin.font);
        EXPECT_NE(cjk.font->Family().find("CJK"), std::string::npos) << cjk.font->Family();
        EXPECT_TRUE(cjk.font->HasGlyph(c));
    }
    // Mixed text: the Japanese part is one run in the CJK face, the spaces included.
    std::vector<TextRun> runs;
    text.Shaper().Shape(U"Hi 日本 語 ok", nullptr, runs);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].font.font, latin.font);
    EXPECT_EQ(runs[1].start, 3u);
    EXPECT_EQ(runs[1].end, 8u);  // "日本 語 ": spaces stay with the run
    EXPECT_EQ(runs[2].font.font, latin.font);
}

TEST_F(TextTest, BoldTakesTheBoldFaceOrThickensTheRegularOne) {
    const FontChoice regular = text.Fonts().Default(false);
    const FontChoice bold = text.Fonts().Default(true);
    ASSERT_NE(bold.font, nullptr);
    EXPECT_TRUE(bold.font != regular.font || bold.embolden);
    std::vector<std::uint8_t> flags = {0, 0, 1, 1};
    TextLayoutResult r;
    text.Layout("abcd", {}, r, &flags);
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_EQ(r.glyphs[0].font, regular);
    EXPECT_EQ(r.glyphs[3].font, bold);
}

TEST_F(TextTest, LinesBreakAtSpacesBetweenCjkCharactersAndInsideOverlongWords) {
    LayoutSettings s;
    s.fontSize = 20.0f;
    const float one = Layout("word", s).width;
    s.maxWidth = one * 1.5f;
    TextLayoutResult r = Layout("word word word", s);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].start, 0u);
    EXPECT_EQ(r.lines[1].start, 5u);
    EXPECT_NEAR(r.lines[0].width, one, 0.01f);  // the hanging space counts for nothing
    EXPECT_NEAR(r.height, 3.0f * r.lineHeight, 1e-3f);

    s.maxWidth = one * 0.6f;
    r = Layout("wordword", s);
    EXPECT_GE(r.lines.size(), 3u);
    for (const PlacedLine& line : r.lines) EXPECT_LE(line.width, s.maxWidth + 0.01f);

    // Japanese breaks between characters, but not before a closing mark.
    const float ideograph = Layout("日", {20.0f}).width;
    s.maxWidth = ideograph * 2.2f;
    r = Layout("日本語のテキスト。", s);
    ASSERT_GE(r.lines.size(), 3u);
    for (const PlacedLine& line : r.lines) {
        EXPECT_LE(line.width, s.maxWidth + 0.01f);
        EXPECT_NE(line.start, 8u) << "a line began with the full stop";
    }

    // Forced breaks keep empty lines.
    s.maxWidth = 0.0f;
    r = Layout("a\n\nb", s);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.boxes[1].line, -1);
    EXPECT_EQ(r.boxes[3].line, 2);
}

TEST_F(TextTest, AlignmentShiftsLinesAndBoxesCoverTheirGlyphs) {
    LayoutSettings s;
    s.fontSize = 18.0f;
    s.maxWidth = 300.0f;
    s.align = HorizontalAlign::Right;
    TextLayoutResult r = Layout("Link here", s);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NEAR(r.lines[0].x + r.lines[0].width, 300.0f, 0.01f);
    s.align = HorizontalAlign::Center;
    r = Layout("Link here", s);
    EXPECT_NEAR(r.lines[0].x * 2.0f + r.lines[0].width, 300.0f, 0.01f);
    for (const PlacedGlyph& g : r.glyphs) {
        const CharBox& box = r.boxes[g.index];
        EXPECT_NEAR(box.x0, g.x, 0.01f);
        EXPECT_NEAR(box.x1 - box.x0, g.advance, 0.01f);
    }
    // Boxes increase left to right for Latin.
    for (size_t i = 1; i < r.boxes.size(); ++i) EXPECT_GE(r.boxes[i].x0, r.boxes[i - 1].x0);
}

TEST(BidiTest, LevelsAndVisualOrderOfMixedText) {
    // LTR paragraph with an Arabic word and digits inside it.
    const std::u32string mixed = U"ab \u0645\u0631 12 cd";
    const BidiParagraph p = ResolveBidi(mixed);
    EXPECT_FALSE(p.rtl);
    EXPECT_EQ(p.levels[0], 0);
    EXPECT_EQ(p.levels[3], 1);
    EXPECT_EQ(p.levels[4], 1);
    EXPECT_EQ(p.levels[6], 2);  // digits after an Arabic letter keep their order inside it
    EXPECT_EQ(p.levels[9], 0);

    const BidiParagraph rtl = ResolveBidi(U"\u0645 abc \u0631");
    EXPECT_TRUE(rtl.rtl);
    EXPECT_EQ(rtl.levels[0], 1);
    EXPECT_EQ(rtl.levels[2], 2);
    EXPECT_EQ(rtl.levels[1], 1);  // a space between different directions takes the paragraph's

    EXPECT_EQ(VisualOrder({0, 1, 1, 0}), (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(VisualOrder({1, 2, 2, 1}), (std::vector<int>{3, 1, 2, 0}));
    EXPECT_EQ(ResolveBidi(U"plain").levels, (std::vector<std::uint8_t>(5, 0)));
}

TEST(Utf8Test, BrokenBytesBecomeReplacementCharacters) {
    std::vector<std::uint32_t> offsets;
    const std::u32string s = DecodeUtf8("a\xC3\xA9\xFF\xE2\x82", &offsets);
    EXPECT_EQ(s, (std::u32string{U'a', U'é', 0xFFFD, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(offsets, (std::vector<std::uint32_t>{0, 1, 3, 4, 5, 6}));
    EXPECT_EQ(EncodeUtf8(U"Жx日\U0001F600"), "Жx日\U0001F600");
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), (std::u32string(3, 0xFFFD)));  // an encoded surrogate
}

}  // namespace
}  // namespace Engine::Render::Text
