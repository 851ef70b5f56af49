#pragma once
// A reduced bidirectional algorithm, enough for interface text: strong letters set the
// direction, European digits follow the strong letter before them, Arabic digits and digits in
// right-to-left text keep their own left-to-right order, neutrals between two letters of one
// direction take it and otherwise the paragraph's. No explicit embedding controls.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine::Render::Text {

struct BidiParagraph {
    bool rtl = false;                  // the paragraph's base direction
    std::vector<std::uint8_t> levels;  // one per code point: even left-to-right, odd right-to-left
};

// Levels of `text` (one paragraph, no line breaks inside).
BidiParagraph ResolveBidi(std::u32string_view text);

// Whether a code point is a letter of a right-to-left script.
bool IsRightToLeft(char32_t codePoint);

// Visual order of items with these levels (indices into `levels`), by reversing every run at
// or above each odd level, highest first.
std::vector<int> VisualOrder(const std::vector<std::uint8_t>& levels);

}  // namespace Engine::Render::Text
