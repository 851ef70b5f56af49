#include "platform/render/text/FontLibrary.h"

#include <filesystem>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <hb.h>
#include FT_FREETYPE_H

#include "platform/log/Log.h"

namespace Engine::Render::Text {

namespace {
constexpr size_t kPageCount = (0x10FFFF >> 8) + 1;
constexpr const char* kLastResortFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};
}  // namespace

FontLibrary::FontLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::Error("Text: FreeType did not start");
        library = nullptr;
    }
    freetype_ = library;
}

void* FontLibrary::Config() {
    // Loaded on the first match: reading the configuration and the font caches is a large part
    // of a start-up that draws no text (a headless run never asks).
    if (!configTried_) {
        configTried_ = true;
        config_ = FcInitLoadConfigAndFonts();
        if (!config_) Log::Warning("Text: fontconfig has no configuration; only the default font is used");
    }
    return config_;
}

FontLibrary::~FontLibrary() {
    byFile_.clear();
    fonts_.clear();
    if (config_) FcConfigDestroy(static_cast<FcConfig*>(config_));
    if (freetype_) FT_Done_FreeType(static_cast<FT_Library>(freetype_));
}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

bool FontLibrary::Available() {
    return Default(false).font != nullptr;
}

void FontLibrary::SetDefaultFamily(std::string family) {
    defaultFamily_ = std::move(family);
    defaultResolved_[0] = defaultResolved_[1] = false;
    ClearFallbackCache();
}

Font* FontLibrary::Open(const std::string& path, int faceIndex) {
    if (!freetype_) return nullptr;
    auto key = std::make_pair(path, faceIndex);
    auto it = byFile_.find(key);
    if (it != byFile_.end()) return it->second;
    std::unique_ptr<Font> font = Font::Open(freetype_, path, faceIndex, static_cast<int>(fonts_.size()));
    Font* raw = font.get();
    if (font) fonts_.push_back(std::move(font));
    // A file that failed is remembered too, so it is not tried on every character.
    byFile_.emplace(std::move(key), raw);
    return raw;
}

Font* FontLibrary::ById(int id) const {
    return id >= 0 && id < static_cast<int>(fonts_.size()) ? fonts_[static_cast<size_t>(id)].get() : nullptr;
}

FontChoice FontLibrary::Match(const char* family, bool bold, char32_t codePoint, const char* language) {
    auto* config = static_cast<FcConfig*>(Config());
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcCharSet* wanted = nullptr;
    if (codePoint != 0) {
        wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, codePoint);
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    }
    if (language && *language)
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    FontChoice choice;
    if (set) {
        for (int i = 0; i < set->nfont && !choice.font; ++i) {
            FcPattern* candidate = set->fonts[i];
            FcBool scalable = FcTrue, color = FcFalse;
            FcPatternGetBool(candidate, FC_SCALABLE, 0, &scalable);
            FcPatternGetBool(candidate, FC_COLOR, 0, &color);
            if (!scalable || color) continue;
            if (codePoint != 0) {
                FcCharSet* has = nullptr;
                if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &has) != FcResultMatch ||
                    !FcCharSetHasChar(has, codePoint))
                    continue;
            }
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(candidate, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
            FcPatternGetInteger(candidate, FC_INDEX, 0, &index);
            int weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(candidate, FC_WEIGHT, 0, &weight);
            Font* font = Open(reinterpret_cast<const char*>(file), index);
            if (!font || (codePoint != 0 && !font->HasGlyph(codePoint))) continue;
            choice.font = font;
            choice.embolden = bold && weight < FC_WEIGHT_DEMIBOLD && !font->IsBold();
        }
        FcFontSetDestroy(set);
    }
    if (wanted) FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return choice;
}

void FontLibrary::ResolveDefault(bool bold) {
    const int slot = bold ? 1 : 0;
    defaultResolved_[slot] = true;
    FontChoice choice = Match(defaultFamily_.c_str(), bold, 0, nullptr);
    if (!choice.font) {
        // No fontconfig answer: the usual file of the default family.
        for (const char* path : kLastResortFiles) {
            if (!std::filesystem::exists(path)) continue;
            if (Font* font = Open(path, 0)) {
                const bool isBold = font->IsBold();
                if (isBold != bold && choice.font) continue;
                choice = {font, bold && !isBold};
                if (isBold == bold) break;
            }
        }
    }
    if (!choice.font && bold) {
        ResolveDefault(false);
        choice = {default_[0].font, default_[0].font != nullptr};
    }
    if (!choice.font && !bold) Log::Error("Text: no font found for '" + defaultFamily_ + "'");
    default_[slot] = choice;
}

FontChoice FontLibrary::Default(bool bold) {
    const int slot = bold ? 1 : 0;
    if (!defaultResolved_[slot]) ResolveDefault(bold);
    return default_[slot];
}

namespace {
bool IsLetter(char32_t cp) {
    if (cp < 0x80) return (cp | 0x20) >= 'a' && (cp | 0x20) <= 'z';
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
        case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
            return true;
        default:
            return false;
    }
}
}  // namespace

FontChoice FontLibrary::Resolve(char32_t cp, bool bold, FontChoice current) {
    FontChoice def = Default(bold);
    if (!def.font) return {};
    // Letters go back to the default family when it has them; spaces, digits, punctuation and
    // marks stay with the run they are in, so a run is not cut at every space.
    if (current.font && current.font != def.font && !IsLetter(cp) && current.font->HasGlyph(cp))
        return current;
    if (cp < 0x20 || cp == 0x200B || cp == 0x200C || cp == 0x200D || cp == 0xFEFF)
        return current.font ? current : def;
    if (def.font->HasGlyph(cp)) return def;
    if (current.font && current.font->HasGlyph(cp)) return current;
    return Fallback(cp, bold);
}

FontChoice FontLibrary::Fallback(char32_t cp, bool bold) {
    FontChoice def = Default(bold);
    if (cp > 0x10FFFF) return def;
    auto& pages = fallbackPages_[bold ? 1 : 0];
    if (pages.empty()) pages.resize(kPageCount);
    auto& page = pages[cp >> 8];
    if (!page) {
        page = std::make_unique<std::array<std::uint32_t, 256>>();
        page->fill(0);
    }
    std::uint32_t& slot = (*page)[cp & 0xFF];
    if (slot != 0) {
        const std::uint32_t packed = slot - 1;
        return {ById(static_cast<int>(packed >> 1)), (packed & 1u) != 0};
    }
    FontChoice choice = Match("sans-serif", bold, cp, LanguageHint(cp));
    if (!choice.font) choice = def;
    if (choice.font)
        slot = ((static_cast<std::uint32_t>(choice.font->Id()) << 1) | (choice.embolden ? 1u : 0u)) + 1;
    return choice;
}

void FontLibrary::ClearFallbackCache() {
    for (auto& pages : fallbackPages_)
        for (auto& page : pages) page.reset();
}

const char* FontLibrary::LanguageHint(char32_t c) {
    if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
        (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
        (c >= 0x20000 && c <= 0x2FFFF))
        return "ja";
    if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F))
        return "ko";
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return "ar";
    if (c >= 0x0590 && c <= 0x05FF) return "he";
    if (c >= 0x0E00 && c <= 0x0E7F) return "th";
    return "";
}

}  // namespace Engine::Render::Text
