#pragma once
// FontTextMeasurer: the interface labels' text measurer on the real fonts, so what the layout
// and the link hit tests see is what is drawn: the same shaping, fallback and line breaking
// as the glyphs the canvas renderer puts on the screen.

#include <cstdint>
#include <vector>

#include "platform/render/text/TextSystem.h"
#include "platform/ui/TextMeasure.h"

namespace Engine::Render {

class FontTextMeasurer : public UI::ITextMeasurer {
public:
    explicit FontTextMeasurer(Text::TextSystem& text = Text::TextSystem::Shared()) : text_(text) {}

    UI::TextLayout Layout(const UI::RichTextDocument& document,
                          const UI::TextLayoutSettings& settings) override;

    // What labels and the renderer share: the layout settings and per-character bold flags
    // of a document.
    static Text::LayoutSettings SettingsFor(const UI::TextLayoutSettings& settings);
    static void BoldFlags(const UI::RichTextDocument& document, bool bold, std::vector<std::uint8_t>& out);
    // Top of the first line in the label's local space (y up).
    static float TopOf(const UI::TextLayoutSettings& settings, float textHeight);

private:
    Text::TextSystem& text_;
    std::vector<std::uint8_t> bold_;
};

}  // namespace Engine::Render
