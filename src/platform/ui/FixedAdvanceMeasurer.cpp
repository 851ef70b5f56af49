#include "platform/ui/FixedAdvanceMeasurer.h"

#include <algorithm>

namespace Engine::UI {

namespace {

struct Line {
    size_t first = 0;  // character indices [first, end)
    size_t end = 0;
    float width = 0.0f;  // without trailing spaces
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

}  // namespace

TextLayout FixedAdvanceMeasurer::Layout(const RichTextDocument& document, const TextLayoutSettings& s) {
    TextLayout layout;
    const std::u32string& text = document.text;
    const float advance = s.fontSize * ADVANCE;
    const float lineHeight = s.fontSize * s.lineSpacing;
    const bool wrap = s.wrap && s.box.width > 0.0f;
    const float limit = s.box.width + 1e-3f;

    std::vector<Line> lines;
    Line line;
    auto widthOf = [&](size_t from, size_t to) {
        while (to > from && IsSpace(text[to - 1])) --to;
        return static_cast<float>(to - from) * advance;
    };
    auto finish = [&](size_t end) {
        line.end = end;
        line.width = widthOf(line.first, end);
        lines.push_back(line);
        line = Line{};
        line.first = end;
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == U'\n') {
            finish(i);
            line.first = ++i;
            continue;
        }
        // One word (or run of spaces) at a time.
        size_t j = i;
        if (IsSpace(text[i])) {
            while (j < text.size() && IsSpace(text[j])) ++j;
        } else {
            while (j < text.size() && !IsSpace(text[j]) && text[j] != U'\n') ++j;
        }
        if (wrap && !IsSpace(text[i])) {
            const float lineWidth = static_cast<float>(i - line.first) * advance;
            const float wordWidth = static_cast<float>(j - i) * advance;
            if (i > line.first && lineWidth + wordWidth > limit && widthOf(line.first, i) > 0.0f) finish(i);
            // A word wider than the box goes out in pieces.
            while (static_cast<float>(j - line.first) * advance > limit && j - line.first > 1) {
                size_t fit = line.first + std::max<size_t>(1, static_cast<size_t>(limit / advance));
                if (fit >= j) break;
                finish(fit);
            }
        }
        i = j;
    }
    finish(text.size());

    layout.lineCount = static_cast<int>(lines.size());
    float widest = 0.0f;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    const float total = lineHeight * static_cast<float>(lines.size());
    layout.size = {widest, total};

    const float top = s.box.YMax() - (s.box.height - total) * VerticalFraction(s.alignment);
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        float x = s.box.XMin() + (s.box.width - l.width) * HorizontalFraction(s.alignment);
        const float yMin = top - lineHeight * static_cast<float>(n + 1);
        for (size_t c = l.first; c < l.end; ++c) {
            GlyphBox g;
            g.charIndex = static_cast<int>(c);
            g.codePoint = text[c];
            g.box = {x, yMin, advance, lineHeight};
            g.baseline = yMin + lineHeight * 0.2f;
            g.line = static_cast<int>(n);
            layout.glyphs.push_back(g);
            x += advance;
        }
    }
    return layout;
}

}  // namespace Engine::UI
