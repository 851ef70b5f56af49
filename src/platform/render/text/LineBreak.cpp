#include "platform/render/text/LineBreak.h"

namespace Engine::Render::Text {

namespace {

constexpr std::u32string_view kNoBreakBefore =
    U")]}!?,.:;%\u3001\u3002\uFF0C\uFF0E\u30FB\uFF1A\uFF1B\uFF1F\uFF01\u30FC\uFF09\u300D\u300F\u3011\u3015"
    U"\u3009\u300B\u3019\u3017\u301F\u2019\u201D\u309D\u309E\u30FD\u30FE\u3041\u3043\u3045\u3047\u3049\u3063"
    U"\u3083\u3085\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u2026";
constexpr std::u32string_view kNoBreakAfter =
    U"([{\uFF08\u300C\u300E\u3010\u3014\u3008\u300A\u3018\u3016\u301D\u2018\u201C";

bool NoBreakBefore(char32_t c) {
    return kNoBreakBefore.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
    return kNoBreakAfter.find(c) != std::u32string_view::npos;
}
bool IsHyphen(char32_t c) {
    return c == '-' || (c >= 0x2010 && c <= 0x2013);
}

}  // namespace

bool IsSpaceCharacter(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) ||
           (c >= 0x2008 && c <= 0x200A) || c == 0x205F || c == 0x3000;
}

bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool CanBreakBefore(std::u32string_view text, size_t i, bool clusterStart) {
    if (i == 0 || i >= text.size() || !clusterStart) return false;
    const char32_t prev = text[i - 1], cur = text[i];
    if (IsSpaceCharacter(cur)) return false;
    if (IsSpaceCharacter(prev)) return true;
    if (IsHyphen(prev) && i >= 2 && !IsSpaceCharacter(text[i - 2]) && !IsHyphen(cur)) return true;
    return (IsIdeographic(cur) || IsIdeographic(prev)) && !NoBreakBefore(cur) && !NoBreakAfter(prev);
}

}  // namespace Engine::Render::Text
