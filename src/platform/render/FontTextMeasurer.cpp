#include "platform/render/FontTextMeasurer.h"

#include <algorithm>

namespace Engine::Render {

Text::LayoutSettings FontTextMeasurer::SettingsFor(const UI::TextLayoutSettings& s) {
    Text::LayoutSettings out;
    out.fontSize = s.fontSize;
    out.maxWidth = s.box.width > 0.0f ? s.box.width : 0.0f;
    out.wrap = s.wrap;
    out.lineSpacing = s.lineSpacing;
    const float h = UI::HorizontalFraction(s.alignment);
    out.align = h < 0.25f ? Text::HorizontalAlign::Left
                          : (h < 0.75f ? Text::HorizontalAlign::Center : Text::HorizontalAlign::Right);
    return out;
}

void FontTextMeasurer::BoldFlags(const UI::RichTextDocument& document, bool bold,
                                 std::vector<std::uint8_t>& out) {
    out.assign(document.text.size(), bold ? 1 : 0);
    if (bold) return;
    for (const UI::TextRun& run : document.runs) {
        if (!run.bold) continue;
        const size_t end = std::min(out.size(), static_cast<size_t>(std::max(0, run.start + run.length)));
        for (size_t i = static_cast<size_t>(std::max(0, run.start)); i < end; ++i) out[i] = 1;
    }
}

float FontTextMeasurer::TopOf(const UI::TextLayoutSettings& s, float textHeight) {
    return s.box.YMax() - (s.box.height - textHeight) * UI::VerticalFraction(s.alignment);
}

UI::TextLayout FontTextMeasurer::Layout(const UI::RichTextDocument& document,
                                        const UI::TextLayoutSettings& settings) {
    UI::TextLayout out;
    BoldFlags(document, settings.bold, bold_);
    // Kept, so the renderer drawing this label finds the same layout.
    const auto laid = text_.Lay(document.text, bold_.data(), SettingsFor(settings));
    const Text::TextLayoutResult& layout = laid->layout;
    out.lineCount = static_cast<int>(layout.lines.size());
    out.size = {layout.width, layout.height};
    const float top = TopOf(settings, layout.height);
    const float left = settings.box.XMin();
    out.glyphs.reserve(document.text.size());
    for (size_t i = 0; i < layout.boxes.size(); ++i) {
        const Text::CharBox& b = layout.boxes[i];
        if (b.line < 0) continue;
        const Text::PlacedLine& line = layout.lines[static_cast<size_t>(b.line)];
        UI::GlyphBox g;
        g.charIndex = static_cast<int>(i);
        g.codePoint = document.text[i];
        g.box = {left + b.x0, top - line.top - line.height, b.x1 - b.x0, line.height};
        g.baseline = top - line.baseline;
        g.line = b.line;
        out.glyphs.push_back(g);
    }
    return out;
}

}  // namespace Engine::Render
