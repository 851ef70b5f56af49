#include "platform/render/text/TextSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/text/Utf8.h"

namespace Engine::Render::Text {

namespace {
float RoundHalfUp(float v) {
    return static_cast<float>(static_cast<long>(v >= 0.0f ? v + 0.5f : v - 0.5f));
}
}  // namespace

TextSystem::TextSystem(FontLibrary& fonts) : fonts_(fonts), shaper_(fonts), layouter_(fonts, shaper_) {}

TextSystem& TextSystem::Shared() {
    static TextSystem system(FontLibrary::Shared());
    return system;
}

void TextSystem::Layout(std::string_view utf8, const LayoutSettings& settings, TextLayoutResult& out,
                        const std::vector<std::uint8_t>* bold) {
    DecodeUtf8Into(utf8, scratch_);
    const std::uint8_t* flags = bold && bold->size() >= scratch_.size() ? bold->data() : nullptr;
    layouter_.Layout(scratch_, flags, settings, out);
}

std::shared_ptr<const LaidOutText> TextSystem::Lay(std::u32string_view text, const std::uint8_t* bold,
                                                   const LayoutSettings& settings) {
    // The key: the settings' bits, a weight marker, the text, and the weights when any.
    key_.clear();
    auto bits = [](float f) {
        std::uint32_t u = 0;
        std::memcpy(&u, &f, sizeof u);
        return static_cast<char32_t>(u);
    };
    key_.push_back(bits(settings.fontSize));
    key_.push_back(bits(settings.maxWidth));
    key_.push_back(bits(settings.lineSpacing));
    key_.push_back(static_cast<char32_t>((settings.wrap ? 1 : 0) | (static_cast<int>(settings.align) << 1)));
    bool anyBold = false;
    if (bold)
        for (size_t i = 0; i < text.size() && !anyBold; ++i) anyBold = bold[i] != 0;
    key_.push_back(anyBold ? U'b' : U'r');
    key_.append(text);
    if (anyBold)
        for (size_t i = 0; i < text.size(); ++i) key_.push_back(bold[i] ? U'1' : U'0');
    auto it = kept_.find(key_);
    if (it != kept_.end()) return it->second;
    auto laid = std::make_shared<LaidOutText>();
    layouter_.Layout(text, anyBold ? bold : nullptr, settings, laid->layout);
    if (kept_.size() >= MAX_KEPT_LAYOUTS) kept_.clear();
    kept_.emplace(key_, laid);
    return laid;
}

std::shared_ptr<const LaidOutText> TextSystem::Lay(std::string_view utf8, const LayoutSettings& settings) {
    DecodeUtf8Into(utf8, scratch_);
    return Lay(scratch_, nullptr, settings);
}

const std::vector<GlyphQuad>& TextSystem::Quads(const LaidOutText& text, float pixelsPerUnit) {
    if (text.quadScale != pixelsPerUnit || text.quadGeneration != atlas_.Generation()) {
        BuildQuads(text.layout, pixelsPerUnit, text.quads);
        text.quadScale = pixelsPerUnit;
        text.quadGeneration = atlas_.Generation();
    }
    return text.quads;
}

void TextSystem::BuildQuads(const TextLayoutResult& layout, float pixelsPerUnit,
                            std::vector<GlyphQuad>& out) {
    if (!(pixelsPerUnit > 0.0f)) pixelsPerUnit = 1.0f;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(layout.fontSize * pixelsPerUnit)));
    const float toUnits = 1.0f / pixelsPerUnit;
    // A full atlas starts over while glyphs are added; then every place taken so far is stale,
    // so the quads are made once more on the fresh atlas.
    for (int attempt = 0; attempt < 2; ++attempt) {
        out.clear();
        out.reserve(layout.glyphs.size());
        const std::uint64_t generation = atlas_.Generation();
        for (const PlacedGlyph& g : layout.glyphs) {
            if (!g.font.font) continue;
            const AtlasGlyph& a = atlas_.Get(*g.font.font, g.glyph, pixelSize, g.font.embolden);
            if (a.page < 0) continue;
            // Whole pixels at the drawing scale, so glyphs stay sharp.
            const float px = RoundHalfUp(g.x * pixelsPerUnit) + static_cast<float>(a.left);
            const float py = RoundHalfUp(g.y * pixelsPerUnit) - static_cast<float>(a.top);
            GlyphQuad& q = out.emplace_back();
            q.page = a.page;
            q.x0 = px * toUnits;
            q.y0 = py * toUnits;
            q.x1 = (px + static_cast<float>(a.width)) * toUnits;
            q.y1 = (py + static_cast<float>(a.height)) * toUnits;
            q.u0 = a.u0;
            q.v0 = a.v0;
            q.u1 = a.u1;
            q.v1 = a.v1;
            q.baseline = g.y;
            q.index = g.index;
        }
        if (atlas_.Generation() == generation) return;
    }
}

void TextSystem::ClearCaches() {
    kept_.clear();
    atlas_.Clear();
    shaper_.ClearCache();
    fonts_.ClearFallbackCache();
}

}  // namespace Engine::Render::Text
