#include "platform/render/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/text/Bidi.h"

namespace Engine::Render::Text {

void TextLayoutResult::Clear() {
    glyphs.clear();
    lines.clear();
    boxes.clear();
    width = height = fontSize = lineHeight = ascent = 0.0f;
}

float TextLayouter::LineHeight(float fontSize, float lineSpacing) {
    const FontChoice primary = fonts_.Default(false);
    if (!primary.font) return fontSize * 1.2f * lineSpacing;
    const Font& f = *primary.font;
    return static_cast<float>(f.Ascender() - f.Descender() + f.LineGap()) * fontSize /
           static_cast<float>(f.UnitsPerEm()) * lineSpacing;
}

float TextLayouter::Ascent(float fontSize) {
    const FontChoice primary = fonts_.Default(false);
    if (!primary.font) return fontSize * 0.9f;
    return static_cast<float>(primary.font->Ascender()) * fontSize /
           static_cast<float>(primary.font->UnitsPerEm());
}

// Greedy breaking: spaces hang past the edge, so they never push a word down.
void TextLayouter::BreakLines(const ShapedParagraph& shaped, std::uint32_t length,
                              const LayoutSettings& settings) {
    const float size = settings.fontSize;
    const bool wrap = settings.wrap && settings.maxWidth > 0.0f;
    const float limit = settings.maxWidth + 0.001f;
    const float* advances = shaped.advances.data();
    const std::uint8_t* clusterStart = shaped.clusterStart.data();
    const std::uint8_t* space = shaped.space.data();
    ranges_.clear();
    std::uint32_t lineStart = 0;
    std::uint32_t lastBreak = 0;
    float x = 0.0f;
    for (std::uint32_t i = 0; i < length; ++i) {
        if (i > lineStart && shaped.breakBefore[i]) lastBreak = i;
        const float advance = advances[i] * size;
        if (wrap && clusterStart[i] && i > lineStart && !space[i] && x + advance > limit) {
            const std::uint32_t cut = lastBreak > lineStart ? lastBreak : i;
            ranges_.emplace_back(lineStart, cut);
            lineStart = cut;
            lastBreak = 0;
            x = 0.0f;
            for (std::uint32_t k = cut; k < i; ++k) x += advances[k] * size;
        }
        x += advance;
    }
    ranges_.emplace_back(lineStart, length);
}

// The runs that reach into [a, t), and the order they are drawn in.
void TextLayouter::OrderLineRuns(const ShapedParagraph& shaped, std::uint32_t a, std::uint32_t t) {
    lineRuns_.clear();
    levels_.clear();
    for (const TextRun& run : shaped.runs) {
        if (run.end <= a || run.start >= t) continue;
        lineRuns_.push_back(&run);
        levels_.push_back(run.level);
    }
    order_.clear();
    if (shaped.mixedLevels) {
        order_ = VisualOrder(levels_);
    } else {
        for (size_t r = 0; r < lineRuns_.size(); ++r) order_.push_back(static_cast<int>(r));
    }
}

// Places the glyphs of [a, t) on one line in drawing order and gives each cluster the span of
// its glyphs; answers the pen position at the line's end.
float TextLayouter::PlaceLineGlyphs(std::uint32_t base, std::uint32_t a, std::uint32_t t, int lineIndex,
                                    float baseline, float size, TextLayoutResult& out) {
    CharBox* boxes = out.boxes.data() + base;
    float pen = 0.0f;
    for (int r : order_) {
        const TextRun& run = *lineRuns_[static_cast<size_t>(r)];
        if (run.glyphs->empty()) continue;
        const float scale = size / static_cast<float>(run.font.font->UnitsPerEm());
        for (const ShapedGlyph& g : *run.glyphs) {
            const std::uint32_t i = run.start + g.cluster;
            if (i < a || i >= t) continue;
            const float advance = static_cast<float>(g.advance) * scale;
            PlacedGlyph& placed = out.glyphs.emplace_back();
            placed.font = run.font;
            placed.glyph = g.glyph;
            placed.x = pen + static_cast<float>(g.offsetX) * scale;
            placed.y = baseline - static_cast<float>(g.offsetY) * scale;
            placed.advance = advance;
            placed.index = base + i;
            // The cluster's extent: the span of its glyphs.
            CharBox& box = boxes[i];
            if (box.line != lineIndex) {
                box.line = lineIndex;
                box.x0 = pen;
                box.x1 = pen + advance;
            } else {
                box.x0 = std::min(box.x0, pen);
                box.x1 = std::max(box.x1, pen + advance);
            }
            pen += advance;
        }
    }
    return pen;
}

// Characters of a cluster of several share its extent in reading order.
void TextLayouter::SpreadClusters(const ShapedParagraph& shaped, CharBox* boxes, std::uint32_t a,
                                  std::uint32_t t, int lineIndex) const {
    const std::uint8_t* clusterStart = shaped.clusterStart.data();
    for (std::uint32_t i = a; i < t;) {
        std::uint32_t j = i + 1;
        while (j < t && !clusterStart[j]) ++j;
        if (j > i + 1 && boxes[i].line == lineIndex) {
            const float lo = boxes[i].x0, hi = boxes[i].x1;
            const float step = (hi - lo) / static_cast<float>(j - i);
            bool backwards = false;
            for (const TextRun* run : lineRuns_)
                if (i >= run->start && i < run->end) backwards = run->Rtl();
            for (std::uint32_t k = i; k < j; ++k) {
                const float offset = static_cast<float>(k - i) * step;
                CharBox& box = boxes[k];
                box.line = lineIndex;
                box.x0 = backwards ? hi - offset - step : lo + offset;
                box.x1 = box.x0 + step;
            }
        }
        i = j;
    }
}

void TextLayouter::LayoutParagraph(std::u32string_view para, std::uint32_t base,
                                   const ShapedParagraph& shaped, const LayoutSettings& settings,
                                   TextLayoutResult& out) {
    const std::uint8_t* space = shaped.space.data();
    BreakLines(shaped, static_cast<std::uint32_t>(para.size()), settings);
    for (const auto& [a, b] : ranges_) {
        std::uint32_t t = b;
        while (t > a && space[t - 1]) --t;
        const int lineIndex = static_cast<int>(out.lines.size());
        lineGlyphStart_.push_back(out.glyphs.size());
        const float top = static_cast<float>(out.lines.size()) * lineHeight_;
        const float baseline = top + ascent_;

        OrderLineRuns(shaped, a, t);
        const float pen = PlaceLineGlyphs(base, a, t, lineIndex, baseline, settings.fontSize, out);
        CharBox* boxes = out.boxes.data() + base;
        if (shaped.multiCharClusters) SpreadClusters(shaped, boxes, a, t, lineIndex);
        // Hanging spaces sit at the line's end, with no width.
        for (std::uint32_t k = t; k < b; ++k) {
            CharBox& box = boxes[k];
            box.line = lineIndex;
            box.x0 = box.x1 = shaped.rtl ? 0.0f : pen;
        }
        PlacedLine& line = out.lines.emplace_back();
        line.start = base + a;
        line.end = base + b;
        line.width = pen;
        line.top = top;
        line.baseline = baseline;
        line.height = lineHeight_;
        line.rtl = shaped.rtl;
    }
}

void TextLayouter::Layout(std::u32string_view text, const std::uint8_t* bold, const LayoutSettings& settings,
                          TextLayoutResult& out) {
    out.Clear();
    const size_t n = text.size();
    out.boxes.assign(n, CharBox{});
    out.fontSize = settings.fontSize;
    if (!(settings.fontSize > 0.0f) || !fonts_.Default(false).font) return;
    lineHeight_ = LineHeight(settings.fontSize, settings.lineSpacing);
    ascent_ = Ascent(settings.fontSize);
    out.lineHeight = lineHeight_;
    out.ascent = ascent_;
    lineGlyphStart_.clear();

    size_t paraStart = 0;
    while (true) {
        size_t paraEnd = text.find(U'\n', paraStart);
        const bool last = paraEnd == std::u32string_view::npos;
        if (last) paraEnd = n;
        size_t contentEnd = paraEnd;
        if (contentEnd > paraStart && text[contentEnd - 1] == U'\r') --contentEnd;
        const std::u32string_view para = text.substr(paraStart, contentEnd - paraStart);
        const auto base = static_cast<std::uint32_t>(paraStart);
        if (para.empty()) {
            lineGlyphStart_.push_back(out.glyphs.size());
            PlacedLine& line = out.lines.emplace_back();
            line.start = line.end = base;
            line.top = static_cast<float>(out.lines.size() - 1) * lineHeight_;
            line.baseline = line.top + ascent_;
            line.height = lineHeight_;
        } else {
            const auto shaped = shaper_.ShapeParagraph(para, bold ? bold + paraStart : nullptr);
            LayoutParagraph(para, base, *shaped, settings, out);
        }
        if (last) break;
        paraStart = paraEnd + 1;
    }

    float widest = 0.0f;
    for (const PlacedLine& line : out.lines) widest = std::max(widest, line.width);
    out.width = widest;
    out.height = static_cast<float>(out.lines.size()) * lineHeight_;
    const float boxWidth = settings.maxWidth > 0.0f ? settings.maxWidth : widest;
    for (size_t l = 0; l < out.lines.size(); ++l) {
        PlacedLine& line = out.lines[l];
        float offset = 0.0f;
        if (settings.align == HorizontalAlign::Center) offset = (boxWidth - line.width) * 0.5f;
        if (settings.align == HorizontalAlign::Right) offset = boxWidth - line.width;
        line.x = offset;
        if (offset == 0.0f) continue;
        const size_t glyphEnd = l + 1 < lineGlyphStart_.size() ? lineGlyphStart_[l + 1] : out.glyphs.size();
        for (size_t g = lineGlyphStart_[l]; g < glyphEnd; ++g) out.glyphs[g].x += offset;
        for (std::uint32_t k = line.start; k < line.end && k < n; ++k) {
            if (out.boxes[k].line != static_cast<int>(l)) continue;
            out.boxes[k].x0 += offset;
            out.boxes[k].x1 += offset;
        }
    }
}

}  // namespace Engine::Render::Text
