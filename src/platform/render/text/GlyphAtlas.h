#pragma once
// GlyphAtlas: rasterised glyphs packed into coverage pages (one byte a pixel) that a back-end
// uploads as textures. A glyph is rasterised once per font, glyph, pixel size and emboldening;
// later requests are cache hits. Pages keep a dirty rectangle so a back-end uploads only what
// changed. When every page is full the atlas starts over (Generation() grows), and anything
// that kept glyph places must ask again. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Render::Text {

class Font;

struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    // Unique per page ever made (back-ends key their textures by it).
    std::uint64_t uid = 0;
    // Grows with every change; the dirty rectangle covers the changes since the back-end took
    // them (MarkClean), which is no change to the glyphs themselves.
    std::uint64_t version = 0;
    mutable int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;
    bool Dirty() const { return dirtyX1 > dirtyX0 && dirtyY1 > dirtyY0; }
    void MarkClean() const { dirtyX0 = dirtyY0 = dirtyX1 = dirtyY1 = 0; }
};

struct AtlasGlyph {
    int page = -1;  // -1: nothing to draw (a space)
    int x = 0, y = 0, width = 0, height = 0;
    // From the pen position on the baseline to the bitmap's left and top edge (up positive).
    int left = 0, top = 0;
    // The same place in page coordinates 0..1 (v down).
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

class GlyphAtlas {
public:
    static constexpr int PAGE_SIZE = 1024;
    static constexpr int MAX_PAGES = 4;
    static constexpr int PADDING = 1;

    GlyphAtlas() = default;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph's place, rasterising it on a miss. The reference holds until the next Get.
    const AtlasGlyph& Get(Font& font, std::uint32_t glyph, int pixelSize, bool embolden);
    // The glyph's place when already there, else null.
    const AtlasGlyph* Find(const Font& font, std::uint32_t glyph, int pixelSize, bool embolden) const;

    const std::vector<std::unique_ptr<AtlasPage>>& Pages() const { return pages_; }
    AtlasPage* Page(int index) const;
    std::uint64_t Generation() const { return generation_; }
    int GlyphCount() const { return count_; }
    std::uint64_t Hits() const { return hits_; }
    std::uint64_t Misses() const { return misses_; }

    // Drops every glyph and page.
    void Clear();

private:
    static std::uint64_t Key(int fontId, std::uint32_t glyph, int pixelSize, bool embolden) {
        // Bit 63 set, so no key is 0.
        return (1ull << 63) |
               ((static_cast<std::uint64_t>(static_cast<std::uint32_t>(fontId) & 0xFFFFF) << 42) ^
                (static_cast<std::uint64_t>(glyph) << 11) ^
                (static_cast<std::uint64_t>(pixelSize & 0x3FF) << 1) ^ (embolden ? 1u : 0u));
    }
    bool Place(int width, int height, int& page, int& x, int& y);
    // Open addressing on a power-of-two table: the lookup every drawn glyph makes.
    struct Slot {
        std::uint64_t key = 0;  // 0: empty (keys are never 0: see Key)
        AtlasGlyph glyph;
    };
    const Slot* FindSlot(std::uint64_t key) const;
    AtlasGlyph& Insert(std::uint64_t key, const AtlasGlyph& glyph);

    struct Shelf {
        int page = 0;
        int y = 0;
        int height = 0;
        int x = 0;
    };

    std::vector<Slot> slots_;
    int count_ = 0;
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::vector<Shelf> shelves_;
    std::vector<int> pageFill_;  // first free row per page
    std::uint64_t generation_ = 0;
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
};

}  // namespace Engine::Render::Text
