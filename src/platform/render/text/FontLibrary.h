#pragma once
// FontLibrary: the fonts text is drawn with. A default family ("DejaVu Sans") is tried first;
// a character it lacks goes to the font fontconfig finds for it (with a language hint for the
// scripts whose shapes differ by language, so Japanese gets a Japanese CJK face), and the
// answer is kept per character. A bold request takes the family's bold face, or the regular
// one emboldened when there is none. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/text/Font.h"

namespace Engine::Render::Text {

struct FontChoice {
    Font* font = nullptr;
    // Thicken the outlines: bold asked of a face that has no bold.
    bool embolden = false;
    bool operator==(const FontChoice&) const = default;
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The process-wide library, made on first use.
    static FontLibrary& Shared();

    // False when not even a default font could be found.
    bool Available();

    const std::string& DefaultFamily() const { return defaultFamily_; }
    // Also forgets the per-character answers.
    void SetDefaultFamily(std::string family);

    FontChoice Default(bool bold);
    // The font for `codePoint`: `current` when it has the glyph (so runs stay whole), else the
    // default, else the fallback; the default when nothing has it.
    FontChoice Resolve(char32_t codePoint, bool bold, FontChoice current);
    // What fontconfig offers for a character the default lacks (kept per character).
    FontChoice Fallback(char32_t codePoint, bool bold);

    // Opens (once) a face of a font file; null when it cannot be opened.
    Font* Open(const std::string& path, int faceIndex = 0);
    Font* ById(int id) const;
    int FontCount() const { return static_cast<int>(fonts_.size()); }

    // Forgets the per-character fallback answers; open fonts stay open.
    void ClearFallbackCache();

    // The language fontconfig is told for a character ("ja", "ar", ...; empty for none).
    static const char* LanguageHint(char32_t codePoint);

private:
    FontChoice Match(const char* family, bool bold, char32_t codePoint, const char* language);
    void ResolveDefault(bool bold);
    // fontconfig's configuration, loaded on first use; null when there is none.
    void* Config();

    void* freetype_ = nullptr;  // FT_Library
    void* config_ = nullptr;    // FcConfig*
    bool configTried_ = false;
    std::string defaultFamily_ = "DejaVu Sans";
    std::vector<std::unique_ptr<Font>> fonts_;
    std::map<std::pair<std::string, int>, Font*> byFile_;
    FontChoice default_[2];
    bool defaultResolved_[2] = {false, false};
    // Per character and weight: 0 not looked up, else (font id << 1 | embolden) + 1. The page
    // table is made on the first fallback.
    std::vector<std::unique_ptr<std::array<std::uint32_t, 256>>> fallbackPages_[2];
};

}  // namespace Engine::Render::Text
