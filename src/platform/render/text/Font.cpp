#include "platform/render/text/Font.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BITMAP_H
#include <hb-ot.h>
#include <hb.h>

#include "platform/log/Log.h"

namespace Engine::Render::Text {

namespace {
constexpr std::uint32_t kUnknown = 0xFFFFFFFFu;
constexpr size_t kPageCount = (0x10FFFF >> 8) + 1;
}  // namespace

std::unique_ptr<Font> Font::Open(void* freetypeLibrary, const std::string& path, int faceIndex, int id) {
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(freetypeLibrary), path.c_str(), faceIndex, &face) != 0 || !face) {
        Log::Error("Font: cannot open '" + path + "'");
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        Log::Warning("Font: '" + path + "' has no outlines; skipped");
        return nullptr;
    }
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        FT_Done_Face(face);
        Log::Error("Font: cannot map '" + path + "'");
        return nullptr;
    }
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    hb_blob_destroy(blob);
    hb_font_t* hbFont = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    const int upem = std::max(16, static_cast<int>(face->units_per_EM));
    hb_font_set_scale(hbFont, upem, upem);

    std::unique_ptr<Font> font(new Font());
    font->id_ = id;
    font->path_ = path;
    font->faceIndex_ = faceIndex;
    font->family_ = face->family_name ? face->family_name : "";
    font->style_ = face->style_name ? face->style_name : "";
    font->bold_ = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    font->unitsPerEm_ = upem;
    hb_font_extents_t extents{};
    if (hb_font_get_h_extents(hbFont, &extents) && extents.ascender > 0) {
        font->ascender_ = extents.ascender;
        font->descender_ = extents.descender;
        font->lineGap_ = extents.line_gap;
    } else {
        font->ascender_ = face->ascender;
        font->descender_ = face->descender;
        font->lineGap_ = std::max(0, face->height - (face->ascender - face->descender));
    }
    font->face_ = face;
    font->hbFont_ = hbFont;
    font->cmapPages_.resize(kPageCount);
    return font;
}

Font::~Font() {
    if (hbFont_) hb_font_destroy(static_cast<hb_font_t*>(hbFont_));
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

std::uint32_t Font::GlyphIndex(char32_t cp) {
    if (cp > 0x10FFFF) return 0;
    auto& page = cmapPages_[cp >> 8];
    if (!page) {
        page = std::make_unique<std::array<std::uint32_t, 256>>();
        page->fill(kUnknown);
    }
    std::uint32_t& slot = (*page)[cp & 0xFF];
    if (slot == kUnknown) slot = FT_Get_Char_Index(static_cast<FT_Face>(face_), cp);
    return slot;
}

bool Font::Rasterize(std::uint32_t glyph, int pixelSize, bool embolden, Bitmap& out) {
    FT_Face face = static_cast<FT_Face>(face_);
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (sizeSet_ != pixelSize) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        sizeSet_ = pixelSize;
    }
    // Light hinting moves nothing sideways, so the unhinted advances of shaping still fit.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // About a 24th of the em, in 26.6 pixels.
        const FT_Pos strength = std::max<FT_Pos>(32, static_cast<FT_Pos>(pixelSize) * 64 / 24);
        FT_Outline_Embolden(&slot->outline, strength);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        out.width = out.height = 0;
        out.pixels.clear();
        return true;
    }
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width), row,
                    static_cast<size_t>(out.width));
    }
    return true;
}

}  // namespace Engine::Render::Text
