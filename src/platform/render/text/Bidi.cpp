#include "platform/render/text/Bidi.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include <hb.h>

namespace Engine::Render::Text {

namespace {

enum class Kind : std::uint8_t { L, R, EN, AN, N, NSM };

bool IsMark(char32_t c) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
            return true;
        default:
            return false;
    }
}

Kind Classify(char32_t c) {
    if (c < 0x80) {
        if (c >= '0' && c <= '9') return Kind::EN;
        if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return Kind::L;
        return Kind::N;
    }
    if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return Kind::AN;
    if (IsMark(c)) return Kind::NSM;
    if (IsRightToLeft(c)) return Kind::R;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_LETTER_NUMBER:
            return Kind::L;
        case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER:
            return Kind::EN;
        default:
            return Kind::N;
    }
}

}  // namespace

bool IsRightToLeft(char32_t c) {
    if (c < 0x0590) return false;
    if (c <= 0x08FF) return !((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) && !IsMark(c);
    if (c >= 0xFB1D && c <= 0xFDFF) return true;
    if (c >= 0xFE70 && c <= 0xFEFF) return c != 0xFEFF;
    if (c >= 0x10800 && c <= 0x10FFF) return true;
    if (c >= 0x1E800 && c <= 0x1EFFF) return true;
    return false;
}

BidiParagraph ResolveBidi(std::u32string_view text) {
    BidiParagraph out;
    const size_t n = text.size();
    std::vector<Kind> kinds(n);
    bool anyRtl = false;
    for (size_t i = 0; i < n; ++i) {
        kinds[i] = Classify(text[i]);
        if (kinds[i] == Kind::R || kinds[i] == Kind::AN) anyRtl = true;
    }
    out.levels.assign(n, 0);
    if (!anyRtl) return out;  // the common case: all left to right

    for (Kind k : kinds) {
        if (k == Kind::L) break;
        if (k == Kind::R) {
            out.rtl = true;
            break;
        }
    }
    const Kind base = out.rtl ? Kind::R : Kind::L;

    // Marks take the kind of what they sit on; European digits after a right-to-left letter
    // count as Arabic digits.
    Kind lastStrong = base;
    for (size_t i = 0; i < n; ++i) {
        if (kinds[i] == Kind::NSM) kinds[i] = i > 0 ? kinds[i - 1] : Kind::N;
        if (kinds[i] == Kind::L || kinds[i] == Kind::R) lastStrong = kinds[i];
        if (kinds[i] == Kind::EN && lastStrong == Kind::R) kinds[i] = Kind::AN;
    }
    // Neutrals: between two of one direction (digits count as right-to-left next to it), that
    // direction; else the paragraph's.
    auto direction = [&](Kind k) {
        if (k == Kind::L) return Kind::L;
        if (k == Kind::EN) return Kind::L;
        return Kind::R;
    };
    size_t i = 0;
    while (i < n) {
        if (kinds[i] != Kind::N) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && kinds[j] == Kind::N) ++j;
        const Kind before = i > 0 ? direction(kinds[i - 1]) : base;
        const Kind after = j < n ? direction(kinds[j]) : base;
        const Kind resolved = before == after ? before : base;
        for (size_t k = i; k < j; ++k) kinds[k] = resolved;
        i = j;
    }
    for (size_t k = 0; k < n; ++k) {
        std::uint8_t level = 0;
        switch (kinds[k]) {
            case Kind::L:
                level = out.rtl ? 2 : 0;
                break;
            case Kind::R:
                level = 1;
                break;
            case Kind::EN:
                level = out.rtl ? 2 : 0;
                break;
            case Kind::AN:
                level = 2;
                break;
            default:
                level = out.rtl ? 1 : 0;
                break;
        }
        out.levels[k] = level;
    }
    return out;
}

std::vector<int> VisualOrder(const std::vector<std::uint8_t>& levels) {
    std::vector<int> order(levels.size());
    std::iota(order.begin(), order.end(), 0);
    if (levels.empty()) return order;
    const std::uint8_t highest = *std::max_element(levels.begin(), levels.end());
    std::uint8_t lowestOdd = 255;
    for (std::uint8_t l : levels)
        if (l % 2 == 1) lowestOdd = std::min(lowestOdd, l);
    if (lowestOdd == 255) return order;
    for (int level = highest; level >= lowestOdd; --level) {
        size_t i = 0;
        while (i < order.size()) {
            if (levels[static_cast<size_t>(order[i])] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && levels[static_cast<size_t>(order[j])] >= level) ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return order;
}

}  // namespace Engine::Render::Text
