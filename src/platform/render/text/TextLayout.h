#pragma once
// TextLayout: lays text out in lines: paragraphs at '\n', each shaped (TextShaper), broken
// greedily at spaces, after hyphens and around CJK characters (a word longer than the line
// is broken between characters), and each line put in visual order (right-to-left runs
// reversed). Units are those of the font size (pixels when drawn 1:1); x runs right and y
// runs down from the top of the first line. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/text/FontLibrary.h"
#include "platform/render/text/LineBreak.h"
#include "platform/render/text/TextShaper.h"

namespace Engine::Render::Text {

enum class HorizontalAlign { Left = 0, Center = 1, Right = 2 };

struct LayoutSettings {
    float fontSize = 14.0f;
    // Width lines are broken at; 0 or less: no breaking but at '\n'.
    float maxWidth = 0.0f;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Within maxWidth (or within the widest line when there is none).
    HorizontalAlign align = HorizontalAlign::Left;
};

struct PlacedGlyph {
    FontChoice font;
    std::uint32_t glyph = 0;
    // Pen position on the baseline.
    float x = 0.0f;
    float y = 0.0f;
    float advance = 0.0f;
    // Code point index (in the whole text) of the character it draws.
    std::uint32_t index = 0;
};

struct PlacedLine {
    // Code points [start, end), the '\n' excluded.
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    float x = 0.0f;  // left edge of the line's ink after alignment
    float width = 0.0f;
    float top = 0.0f;
    float baseline = 0.0f;
    float height = 0.0f;
    bool rtl = false;
};

// Where one character sits: its line and its horizontal extent (caret to caret).
struct CharBox {
    float x0 = 0.0f;
    float x1 = 0.0f;
    int line = -1;  // -1: drawn nowhere (a '\n', or a space swallowed at a line end)
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<PlacedLine> lines;
    // One per code point.
    std::vector<CharBox> boxes;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // lines x line height
    float fontSize = 0.0f;
    float lineHeight = 0.0f;
    float ascent = 0.0f;
    void Clear();
};

class TextLayouter {
public:
    TextLayouter(FontLibrary& fonts, TextShaper& shaper) : fonts_(fonts), shaper_(shaper) {}

    // `bold`: null or one flag per code point of `text`.
    void Layout(std::u32string_view text, const std::uint8_t* bold, const LayoutSettings& settings,
                TextLayoutResult& out);

    // Height of one line at a size, and the distance from a line's top to its baseline.
    float LineHeight(float fontSize, float lineSpacing = 1.0f);
    float Ascent(float fontSize);

private:
    FontLibrary& fonts_;
    TextShaper& shaper_;
    void LayoutParagraph(std::u32string_view para, std::uint32_t base, const ShapedParagraph& shaped,
                         const LayoutSettings& settings, TextLayoutResult& out);
    // The steps of LayoutParagraph.
    void BreakLines(const ShapedParagraph& shaped, std::uint32_t length, const LayoutSettings& settings);
    void OrderLineRuns(const ShapedParagraph& shaped, std::uint32_t a, std::uint32_t t);
    float PlaceLineGlyphs(std::uint32_t base, std::uint32_t a, std::uint32_t t, int lineIndex, float baseline,
                          float size, TextLayoutResult& out);
    void SpreadClusters(const ShapedParagraph& shaped, CharBox* boxes, std::uint32_t a, std::uint32_t t,
                        int lineIndex) const;

    // Scratch kept between calls, so a warm layout allocates nothing.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges_;
    std::vector<const TextRun*> lineRuns_;
    std::vector<std::uint8_t> levels_;
    std::vector<int> order_;
    std::vector<size_t> lineGlyphStart_;
    float lineHeight_ = 0.0f;
    float ascent_ = 0.0f;
};

}  // namespace Engine::Render::Text
