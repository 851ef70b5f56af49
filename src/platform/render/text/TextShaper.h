#pragma once
// TextShaper: splits a paragraph into runs (one font, one direction level, one weight, one
// script) and shapes each with HarfBuzz. Shaped runs are kept by font, direction, script and
// text, in font units, and whole analysed paragraphs by text and weights, so the same text at
// any size and width shapes once. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/text/FontLibrary.h"

namespace Engine::Render::Text {

struct ShapedGlyph {
    std::uint32_t glyph = 0;
    // Code point index of the cluster's first character, from the run's start.
    std::uint32_t cluster = 0;
    // Font units.
    std::int32_t advance = 0;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
};

struct TextRun {
    // Code point range in the paragraph.
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    FontChoice font;
    std::uint8_t level = 0;  // odd: right to left
    bool bold = false;
    // In visual order (left to right), as HarfBuzz answers for either direction.
    std::shared_ptr<const std::vector<ShapedGlyph>> glyphs;
    bool Rtl() const { return (level & 1) != 0; }
};

// A paragraph shaped and analysed once for every size and width it is laid out at: its runs,
// and per code point its advance (ems of its font), whether it starts a cluster, whether a line
// may break before it and whether it is a space.
struct ShapedParagraph {
    bool rtl = false;
    bool mixedLevels = false;        // some run is not at level 0
    bool multiCharClusters = false;  // some cluster holds more than one code point
    std::vector<TextRun> runs;
    std::vector<float> advances;
    std::vector<std::uint8_t> clusterStart;
    std::vector<std::uint8_t> breakBefore;
    std::vector<std::uint8_t> space;
};

class TextShaper {
public:
    explicit TextShaper(FontLibrary& fonts) : fonts_(fonts) {}
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Runs of one paragraph (no line breaks inside), in logical order. `bold` is null or one
    // flag per code point. Answers whether the paragraph reads right to left.
    bool Shape(std::u32string_view paragraph, const std::uint8_t* bold, std::vector<TextRun>& runs);

    // The shaped and analysed paragraph, from the cache when it was seen before.
    std::shared_ptr<const ShapedParagraph> ShapeParagraph(std::u32string_view paragraph,
                                                          const std::uint8_t* bold);

    void ClearCache();
    size_t CacheSize() const { return cache_.size(); }
    size_t ParagraphCacheSize() const { return paragraphs_.size(); }
    std::uint64_t Hits() const { return hits_; }
    std::uint64_t Misses() const { return misses_; }

    // Runs kept at most; past it the cache starts over.
    static constexpr size_t MAX_CACHED_RUNS = 20000;
    static constexpr size_t MAX_CACHED_PARAGRAPHS = 20000;

private:
    std::shared_ptr<const std::vector<ShapedGlyph>> ShapeRun(std::u32string_view text, const FontChoice& font,
                                                             bool rtl, std::uint32_t script,
                                                             const char* language);

    FontLibrary& fonts_;
    std::unordered_map<std::u32string, std::shared_ptr<const std::vector<ShapedGlyph>>> cache_;
    std::u32string key_;
    std::unordered_map<std::u32string, std::shared_ptr<const ShapedParagraph>> paragraphs_;
    std::u32string paragraphKey_;
    void* buffer_ = nullptr;  // hb_buffer_t*, reused
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
};

}  // namespace Engine::Render::Text
