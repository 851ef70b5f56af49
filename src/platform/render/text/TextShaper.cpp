#include "platform/render/text/TextShaper.h"

#include <hb.h>

#include "platform/render/text/Bidi.h"
#include "platform/render/text/LineBreak.h"

namespace Engine::Render::Text {

namespace {

hb_script_t ScriptOf(char32_t c) {
    if (c < 0x80) {
        return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? HB_SCRIPT_LATIN : HB_SCRIPT_COMMON;
    }
    return hb_unicode_script(hb_unicode_funcs_get_default(), c);
}

bool Joins(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Scripts that one font face and one shaping call handle together.
hb_script_t Family(hb_script_t s) {
    if (s == HB_SCRIPT_HIRAGANA || s == HB_SCRIPT_KATAKANA) return HB_SCRIPT_HAN;
    return s;
}

}  // namespace

TextShaper::~TextShaper() {
    if (buffer_) hb_buffer_destroy(static_cast<hb_buffer_t*>(buffer_));
}

void TextShaper::ClearCache() {
    cache_.clear();
    paragraphs_.clear();
}

std::shared_ptr<const ShapedParagraph> TextShaper::ShapeParagraph(std::u32string_view text,
                                                                  const std::uint8_t* bold) {
    paragraphKey_.clear();
    bool anyBold = false;
    if (bold)
        for (size_t i = 0; i < text.size() && !anyBold; ++i) anyBold = bold[i] != 0;
    paragraphKey_.push_back(anyBold ? U'b' : U'r');
    paragraphKey_.append(text);
    if (anyBold)
        for (size_t i = 0; i < text.size(); ++i) paragraphKey_.push_back(bold[i] ? U'1' : U'0');
    auto it = paragraphs_.find(paragraphKey_);
    if (it != paragraphs_.end()) return it->second;

    auto p = std::make_shared<ShapedParagraph>();
    const size_t m = text.size();
    p->rtl = Shape(text, anyBold ? bold : nullptr, p->runs);
    p->advances.assign(m, 0.0f);
    p->clusterStart.assign(m, 0);
    p->breakBefore.assign(m, 0);
    p->space.assign(m, 0);
    for (const TextRun& run : p->runs) {
        if (run.level != 0) p->mixedLevels = true;
        if (run.glyphs->empty()) {
            for (std::uint32_t i = run.start; i < run.end; ++i) p->clusterStart[i] = 1;
            continue;
        }
        const float perEm = 1.0f / static_cast<float>(run.font.font->UnitsPerEm());
        for (const ShapedGlyph& g : *run.glyphs) {
            const std::uint32_t i = run.start + g.cluster;
            if (i >= m) continue;
            p->advances[i] += static_cast<float>(g.advance) * perEm;
            p->clusterStart[i] = 1;
        }
    }
    for (size_t i = 0; i < m; ++i) {
        p->space[i] = IsSpaceCharacter(text[i]) ? 1 : 0;
        if (!p->clusterStart[i]) p->multiCharClusters = true;
    }
    for (size_t i = 1; i < m; ++i)
        p->breakBefore[i] = CanBreakBefore(text, i, p->clusterStart[i] != 0) ? 1 : 0;
    if (paragraphs_.size() >= MAX_CACHED_PARAGRAPHS) paragraphs_.clear();
    std::shared_ptr<const ShapedParagraph> result = std::move(p);
    paragraphs_.emplace(paragraphKey_, result);
    return result;
}

bool TextShaper::Shape(std::u32string_view text, const std::uint8_t* bold, std::vector<TextRun>& runs) {
    runs.clear();
    const size_t n = text.size();
    if (n == 0) return false;
    const BidiParagraph bidi = ResolveBidi(text);

    // Character by character: font, level, weight and script; a new run where any changes.
    std::uint32_t runStart = 0;
    FontChoice runFont;
    std::uint8_t runLevel = 0;
    bool runBold = false;
    hb_script_t runScript = HB_SCRIPT_COMMON;
    const char* runLanguage = "";
    auto flush = [&](std::uint32_t end) {
        if (end <= runStart) return;
        TextRun run;
        run.start = runStart;
        run.end = end;
        run.font = runFont;
        run.level = runLevel;
        run.bold = runBold;
        if (runFont.font) {
            run.glyphs = ShapeRun(
                text.substr(runStart, end - runStart), runFont, (runLevel & 1) != 0,
                static_cast<std::uint32_t>(runScript == HB_SCRIPT_COMMON ? HB_SCRIPT_LATIN : runScript),
                runLanguage);
        } else {
            run.glyphs = std::make_shared<const std::vector<ShapedGlyph>>();
        }
        runs.push_back(std::move(run));
    };
    for (std::uint32_t i = 0; i < n; ++i) {
        const char32_t c = text[i];
        const bool b = bold ? bold[i] != 0 : false;
        const std::uint8_t level = bidi.levels[i];
        const hb_script_t script = Family(ScriptOf(c));
        const FontChoice font = fonts_.Resolve(c, b, i > 0 && b == runBold ? runFont : FontChoice{});
        const bool scriptBreak = !Joins(script) && !Joins(runScript) && script != runScript;
        if (i == 0) {
            runFont = font;
            runLevel = level;
            runBold = b;
            runScript = script;
            runLanguage = FontLibrary::LanguageHint(c);
            continue;
        }
        if (font != runFont || level != runLevel || b != runBold || scriptBreak) {
            flush(i);
            runStart = i;
            runFont = font;
            runLevel = level;
            runBold = b;
            runScript = script;
            runLanguage = FontLibrary::LanguageHint(c);
        } else if (Joins(runScript) && !Joins(script)) {
            runScript = script;
            runLanguage = FontLibrary::LanguageHint(c);
        }
    }
    flush(static_cast<std::uint32_t>(n));
    return bidi.rtl;
}

std::shared_ptr<const std::vector<ShapedGlyph>> TextShaper::ShapeRun(std::u32string_view text,
                                                                     const FontChoice& font, bool rtl,
                                                                     std::uint32_t script,
                                                                     const char* language) {
    key_.clear();
    key_.push_back(static_cast<char32_t>(font.font->Id()));
    key_.push_back(static_cast<char32_t>(rtl ? 1 : 0));
    key_.push_back(static_cast<char32_t>(script));
    key_.append(text);
    auto it = cache_.find(key_);
    if (it != cache_.end()) {
        ++hits_;
        return it->second;
    }
    ++misses_;

    if (!buffer_) buffer_ = hb_buffer_create();
    hb_buffer_t* buffer = static_cast<hb_buffer_t*>(buffer_);
    hb_buffer_clear_contents(buffer);
    std::u32string clean(text);
    // Tabs and other controls have no glyph; they shape as spaces.
    for (char32_t& c : clean)
        if (c < 0x20) c = ' ';
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(clean.data()),
                        static_cast<int>(clean.size()), 0, static_cast<int>(clean.size()));
    hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, static_cast<hb_script_t>(script));
    if (language && *language) hb_buffer_set_language(buffer, hb_language_from_string(language, -1));
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_shape(static_cast<hb_font_t*>(font.font->HbFont()), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    auto glyphs = std::make_shared<std::vector<ShapedGlyph>>();
    glyphs->reserve(count);
    for (unsigned g = 0; g < count; ++g) {
        ShapedGlyph s;
        s.glyph = infos[g].codepoint;
        s.cluster = infos[g].cluster;
        s.advance = positions[g].x_advance;
        s.offsetX = positions[g].x_offset;
        s.offsetY = positions[g].y_offset;
        glyphs->push_back(s);
    }
    if (cache_.size() >= MAX_CACHED_RUNS) cache_.clear();
    std::shared_ptr<const std::vector<ShapedGlyph>> result = std::move(glyphs);
    cache_.emplace(key_, result);
    return result;
}

}  // namespace Engine::Render::Text
