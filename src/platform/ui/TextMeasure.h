#pragma once
// How labels learn where their characters go. The renderer implements ITextMeasurer with its
// real fonts (shaping, fallback, line breaking) and installs it with TextMeasure::Set; without
// one, a fixed-advance measurer keeps headless runs and tests deterministic. Layout, link hit
// tests and preferred sizes all come from the installed measurer, so what is hit is what is
// drawn. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"

namespace Engine::UI {

struct TextLayoutSettings {
    // The label's rectangle in its local space (y up); the text is aligned inside it.
    UI::Rect box;
    std::string font;  // empty: the default font
    float fontSize = 14.0f;
    bool bold = false;  // the label's own style, on top of the markup's
    bool italic = false;
    float lineSpacing = 1.0f;  // a factor of the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Break lines at the box's width; otherwise lines end only at '\n'.
    bool wrap = true;

    bool operator==(const TextLayoutSettings&) const = default;
};

struct GlyphBox {
    int charIndex = 0;  // index of the character in the document's text
    char32_t codePoint = 0;
    // The character's cell in the label's local space: its advance wide and its line high.
    UI::Rect box;
    float baseline = 0.0f;  // y of the baseline of its line
    int line = 0;
};

struct TextLayout {
    // One box per laid-out character, in text order (line breaks have none).
    std::vector<GlyphBox> glyphs;
    int lineCount = 0;
    // The extent the text needs: widest line and the height of all lines.
    Vector2 size{0.0f, 0.0f};
};

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual TextLayout Layout(const RichTextDocument& document, const TextLayoutSettings& settings) = 0;
};

class TextMeasure {
public:
    // The measurer in use (the fixed-advance one unless another was set).
    static ITextMeasurer& Current();
    // nullptr goes back to the fixed-advance measurer. Labels lay out afresh.
    static void Set(std::shared_ptr<ITextMeasurer> measurer);
    // Changes whenever the measurer changes, so labels know their cached layout is stale.
    static int Generation();
};

}  // namespace Engine::UI
