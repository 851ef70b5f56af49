#include "platform/crypto/Utf16.h"

namespace Engine::Crypto {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes one code point at text[i], advancing i. Answers REPLACEMENT for a maximal invalid
// subsequence and stops before the first byte that cannot continue it, so that byte starts the
// next sequence. `valid` is cleared when a replacement was made.
char32_t NextCodePoint(std::string_view text, std::size_t& i, bool& valid) {
    auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int needed = 0;
    unsigned char lower = 0x80, upper = 0xBF;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        code = lead & 0x0F;
        if (lead == 0xE0) lower = 0xA0;  // no overlong forms
        if (lead == 0xED) upper = 0x9F;  // no encoded surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        code = lead & 0x07;
        if (lead == 0xF0) lower = 0x90;  // no overlong forms
        if (lead == 0xF4) upper = 0x8F;  // nothing above U+10FFFF
    } else {
        valid = false;
        return REPLACEMENT;
    }
    for (int k = 0; k < needed; ++k) {
        if (i >= text.size()) {
            valid = false;
            return REPLACEMENT;
        }
        auto next = static_cast<unsigned char>(text[i]);
        if (next < lower || next > upper) {
            valid = false;
            return REPLACEMENT;
        }
        code = (code << 6) | (next & 0x3F);
        lower = 0x80;
        upper = 0xBF;
        ++i;
    }
    return code;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

template <typename Units>
std::string UnitsToUtf8(std::size_t count, Units unitAt) {
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char16_t unit = unitAt(i);
        if (IsHighSurrogate(unit) && i + 1 < count && IsLowSurrogate(unitAt(i + 1))) {
            char32_t code = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{unitAt(i + 1)} - 0xDC00);
            AppendUtf8(out, code);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, REPLACEMENT);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    bool valid = true;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t code = NextCodePoint(utf8, i, valid);
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view utf16) {
    return UnitsToUtf8(utf16.size(), [&](std::size_t i) { return utf16[i]; });
}

std::size_t Utf16::Length(std::string_view utf8) {
    std::size_t units = 0;
    bool valid = true;
    for (std::size_t i = 0; i < utf8.size();) units += NextCodePoint(utf8, i, valid) >= 0x10000 ? 2 : 1;
    return units;
}

Bytes Utf16::ToLittleEndianBytes(std::string_view utf8) {
    std::u16string units = FromUtf8(utf8);
    Bytes out;
    out.reserve(units.size() * 2);
    for (char16_t unit : units) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return out;
}

std::string Utf16::FromLittleEndianBytes(ByteView bytes) {
    std::size_t whole = bytes.size() / 2;
    std::string out = UnitsToUtf8(
        whole, [&](std::size_t i) { return static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); });
    if (bytes.size() % 2 != 0) AppendUtf8(out, REPLACEMENT);
    return out;
}

bool Utf16::IsValidUtf8(std::string_view text) {
    bool valid = true;
    for (std::size_t i = 0; i < text.size() && valid;) NextCodePoint(text, i, valid);
    return valid;
}

}  // namespace Engine::Crypto
