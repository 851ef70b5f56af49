#pragma once
// The headless text measurer: every character is half the font size wide (bold and italic
// too), a line is the font size times the line spacing high, lines break at spaces (a word
// wider than the box is broken between characters) and at '\n'. Spaces at the end of a line
// count for nothing when the line is aligned.

#include "platform/ui/TextMeasure.h"

namespace Engine::UI {

class FixedAdvanceMeasurer : public ITextMeasurer {
public:
    static constexpr float ADVANCE = 0.5f;  // of the font size

    TextLayout Layout(const RichTextDocument& document, const TextLayoutSettings& settings) override;
};

}  // namespace Engine::UI
