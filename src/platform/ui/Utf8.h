#pragma once
// UTF-8 helpers for interface text: code points, UTF-16 lengths (input limits count UTF-16
// units) and cutting text without splitting a character. Invalid bytes read as U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::UI {

class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    // The code point at `index`; `index` moves past it (one byte for an invalid sequence).
    static char32_t Decode(std::string_view text, size_t& index);
    static void Append(std::string& out, char32_t codePoint);
    static std::u32string ToCodePoints(std::string_view text);
    static std::string FromCodePoints(std::u32string_view codePoints);
    static size_t CodePointCount(std::string_view text);
    static size_t Utf16Length(std::string_view text);
    static size_t Utf16Units(char32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }
    // Bytes of the longest prefix of whole characters that is at most `units` UTF-16 units.
    static size_t PrefixBytesWithinUtf16(std::string_view text, size_t units);
    // The text with every invalid sequence replaced by U+FFFD.
    static std::string Sanitize(std::string_view text);
};

}  // namespace Engine::UI
