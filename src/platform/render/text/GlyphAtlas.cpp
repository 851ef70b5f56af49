#include "platform/render/text/GlyphAtlas.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/render/text/Font.h"

namespace Engine::Render::Text {

namespace {
std::uint64_t NextPageUid() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
const AtlasGlyph kEmpty{};
}  // namespace

AtlasPage* GlyphAtlas::Page(int index) const {
    return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(index)].get()
                                                                 : nullptr;
}

namespace {
size_t Hash(std::uint64_t key) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32);
}
}  // namespace

const GlyphAtlas::Slot* GlyphAtlas::FindSlot(std::uint64_t key) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.key == key) return &slot;
        if (slot.key == 0) return nullptr;
    }
}

AtlasGlyph& GlyphAtlas::Insert(std::uint64_t key, const AtlasGlyph& glyph) {
    // Kept at most half full, so probes stay short.
    if (static_cast<size_t>(count_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(1024, old.size() * 2), Slot{});
        const size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.key == 0) continue;
            size_t i = Hash(s.key) & mask;
            while (slots_[i].key != 0) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }
    const size_t mask = slots_.size() - 1;
    size_t i = Hash(key) & mask;
    while (slots_[i].key != 0) i = (i + 1) & mask;
    slots_[i].key = key;
    slots_[i].glyph = glyph;
    ++count_;
    return slots_[i].glyph;
}

const AtlasGlyph* GlyphAtlas::Find(const Font& font, std::uint32_t glyph, int pixelSize,
                                   bool embolden) const {
    const Slot* slot = FindSlot(Key(font.Id(), glyph, pixelSize, embolden));
    return slot ? &slot->glyph : nullptr;
}

void GlyphAtlas::Clear() {
    slots_.clear();
    count_ = 0;
    pages_.clear();
    shelves_.clear();
    pageFill_.clear();
    ++generation_;
}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    const int w = width + 2 * PADDING;
    const int h = height + 2 * PADDING;
    if (w > PAGE_SIZE || h > PAGE_SIZE) return false;
    // The best-fitting shelf with room: not more than a third taller than the glyph.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height < h || shelf.height > h + h / 3 + 2 || shelf.x + w > PAGE_SIZE) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        int target = -1;
        for (int p = 0; p < static_cast<int>(pages_.size()); ++p)
            if (pageFill_[static_cast<size_t>(p)] + h <= PAGE_SIZE) {
                target = p;
                break;
            }
        if (target < 0) {
            if (static_cast<int>(pages_.size()) >= MAX_PAGES) return false;
            auto fresh = std::make_unique<AtlasPage>();
            fresh->width = fresh->height = PAGE_SIZE;
            fresh->pixels.assign(static_cast<size_t>(PAGE_SIZE) * PAGE_SIZE, 0);
            fresh->uid = NextPageUid();
            pages_.push_back(std::move(fresh));
            pageFill_.push_back(0);
            target = static_cast<int>(pages_.size()) - 1;
        }
        // Shelves a little taller than the glyph take the neighbouring sizes too.
        const int shelfHeight = std::min(PAGE_SIZE - pageFill_[static_cast<size_t>(target)], h + h / 8 + 1);
        shelves_.push_back({target, pageFill_[static_cast<size_t>(target)], shelfHeight, 0});
        pageFill_[static_cast<size_t>(target)] += shelfHeight;
        best = &shelves_.back();
    }
    page = best->page;
    x = best->x + PADDING;
    y = best->y + PADDING;
    best->x += w;
    return true;
}

const AtlasGlyph& GlyphAtlas::Get(Font& font, std::uint32_t glyph, int pixelSize, bool embolden) {
    const std::uint64_t key = Key(font.Id(), glyph, pixelSize, embolden);
    if (const Slot* slot = FindSlot(key)) {
        ++hits_;
        return slot->glyph;
    }
    ++misses_;
    Font::Bitmap bitmap;
    AtlasGlyph placed;
    if (!font.Rasterize(glyph, pixelSize, embolden, bitmap)) return kEmpty;
    placed.left = bitmap.left;
    placed.top = bitmap.top;
    placed.width = bitmap.width;
    placed.height = bitmap.height;
    if (bitmap.width > 0 && bitmap.height > 0) {
        int page = 0, x = 0, y = 0;
        if (!Place(bitmap.width, bitmap.height, page, x, y)) {
            // Full: start over. Anything holding glyph places sees the new generation.
            Clear();
            if (!Place(bitmap.width, bitmap.height, page, x, y)) return kEmpty;
        }
        AtlasPage& target = *pages_[static_cast<size_t>(page)];
        for (int row = 0; row < bitmap.height; ++row)
            std::memcpy(target.pixels.data() +
                            static_cast<size_t>(y + row) * static_cast<size_t>(target.width) +
                            static_cast<size_t>(x),
                        bitmap.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(bitmap.width),
                        static_cast<size_t>(bitmap.width));
        if (!target.Dirty()) {
            target.dirtyX0 = x;
            target.dirtyY0 = y;
            target.dirtyX1 = x + bitmap.width;
            target.dirtyY1 = y + bitmap.height;
        } else {
            target.dirtyX0 = std::min(target.dirtyX0, x);
            target.dirtyY0 = std::min(target.dirtyY0, y);
            target.dirtyX1 = std::max(target.dirtyX1, x + bitmap.width);
            target.dirtyY1 = std::max(target.dirtyY1, y + bitmap.height);
        }
        ++target.version;
        placed.page = page;
        placed.x = x;
        placed.y = y;
        const float iw = 1.0f / static_cast<float>(target.width),
                    ih = 1.0f / static_cast<float>(target.height);
        placed.u0 = static_cast<float>(x) * iw;
        placed.v0 = static_cast<float>(y) * ih;
        placed.u1 = static_cast<float>(x + bitmap.width) * iw;
        placed.v1 = static_cast<float>(y + bitmap.height) * ih;
    }
    return Insert(key, placed);
}

}  // namespace Engine::Render::Text
