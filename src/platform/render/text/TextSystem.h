#pragma once
// TextSystem: the fonts, shaper, layouter and glyph atlas that text is measured and drawn with,
// in one place. Laid-out texts are kept by text, weights and settings, so the label measurer
// and the renderer, and every frame after the first, share one layout; each keeps its glyph
// quads for the scale it was last drawn at. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/text/FontLibrary.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextLayout.h"
#include "platform/render/text/TextShaper.h"

namespace Engine::Render::Text {

struct GlyphQuad {
    int page = 0;  // atlas page
    // Layout units, y down from the top of the text, snapped to whole pixels at the scale
    // the quads were made for.
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    // Atlas coordinates 0..1, v down.
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    float baseline = 0.0f;    // of the glyph's line, layout units
    std::uint32_t index = 0;  // code point the glyph draws
};

// A kept layout, with the quads of the scale it was last drawn at.
struct LaidOutText {
    TextLayoutResult layout;
    mutable float quadScale = 0.0f;
    mutable std::uint64_t quadGeneration = ~0ull;
    mutable std::vector<GlyphQuad> quads;
};

class TextSystem {
public:
    explicit TextSystem(FontLibrary& fonts);
    TextSystem(const TextSystem&) = delete;
    TextSystem& operator=(const TextSystem&) = delete;

    // The process-wide one, on the shared font library.
    static TextSystem& Shared();

    FontLibrary& Fonts() { return fonts_; }
    TextShaper& Shaper() { return shaper_; }
    TextLayouter& Layouter() { return layouter_; }
    GlyphAtlas& Atlas() { return atlas_; }

    // The layout of a text (`bold`: null or one flag per code point), kept for the next asker.
    std::shared_ptr<const LaidOutText> Lay(std::u32string_view text, const std::uint8_t* bold,
                                           const LayoutSettings& settings);
    std::shared_ptr<const LaidOutText> Lay(std::string_view utf8, const LayoutSettings& settings);
    // Its glyph quads drawn at `pixelsPerUnit` pixels per layout unit (made again when the
    // scale or the atlas changed).
    const std::vector<GlyphQuad>& Quads(const LaidOutText& text, float pixelsPerUnit);

    // A fresh layout, nothing kept (UTF-8 text, optional bold flag per code point).
    void Layout(std::string_view utf8, const LayoutSettings& settings, TextLayoutResult& out,
                const std::vector<std::uint8_t>* bold = nullptr);
    // Quads of a layout drawn with `pixelsPerUnit` pixels per layout unit; glyphs missing from
    // the atlas are rasterised.
    void BuildQuads(const TextLayoutResult& layout, float pixelsPerUnit, std::vector<GlyphQuad>& out);

    // Empties the kept layouts, the glyph atlas, the shaped runs and the per-character font
    // answers.
    void ClearCaches();
    size_t KeptLayoutCount() const { return kept_.size(); }

    static constexpr size_t MAX_KEPT_LAYOUTS = 8192;

private:
    FontLibrary& fonts_;
    TextShaper shaper_;
    TextLayouter layouter_;
    GlyphAtlas atlas_;
    std::u32string scratch_;
    std::u32string key_;
    std::unordered_map<std::u32string, std::shared_ptr<LaidOutText>> kept_;
};

}  // namespace Engine::Render::Text
