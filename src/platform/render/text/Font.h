#pragma once
// Font: one face of a font file, open in FreeType (rasterising) and HarfBuzz (shaping).
// Shaping runs at the face's own units, so one shaped run serves every size; metrics are in
// font units too (multiply by size / UnitsPerEm for pixels). Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Render::Text {

class Font {
public:
    // Null when the file cannot be opened as a font (logged).
    static std::unique_ptr<Font> Open(void* freetypeLibrary, const std::string& path, int faceIndex, int id);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int Id() const { return id_; }
    const std::string& Path() const { return path_; }
    int FaceIndex() const { return faceIndex_; }
    const std::string& Family() const { return family_; }
    const std::string& StyleName() const { return style_; }
    bool IsBold() const { return bold_; }

    int UnitsPerEm() const { return unitsPerEm_; }
    // Above the baseline (positive), below it (negative) and the gap between lines, font units.
    int Ascender() const { return ascender_; }
    int Descender() const { return descender_; }
    int LineGap() const { return lineGap_; }

    // The face's glyph for a code point, 0 when it has none.
    std::uint32_t GlyphIndex(char32_t codePoint);
    bool HasGlyph(char32_t codePoint) { return GlyphIndex(codePoint) != 0; }

    // HarfBuzz font (hb_font_t*) at a scale of one unit per font unit.
    void* HbFont() const { return hbFont_; }

    struct Bitmap {
        int width = 0;
        int height = 0;
        // From the pen position on the baseline to the bitmap's left and top edge (up positive).
        int left = 0;
        int top = 0;
        std::vector<std::uint8_t> pixels;  // width * height coverage values
    };
    // Renders a glyph at a pixel size; `embolden` thickens it for a bold that the family lacks.
    bool Rasterize(std::uint32_t glyph, int pixelSize, bool embolden, Bitmap& out);

private:
    Font() = default;

    int id_ = 0;
    std::string path_;
    int faceIndex_ = 0;
    std::string family_;
    std::string style_;
    bool bold_ = false;
    int unitsPerEm_ = 1000;
    int ascender_ = 800;
    int descender_ = -200;
    int lineGap_ = 0;
    void* face_ = nullptr;    // FT_Face
    void* hbFont_ = nullptr;  // hb_font_t*
    int sizeSet_ = 0;
    // Code point to glyph, in pages of 256 filled on demand; 0xFFFFFFFF marks "not looked up".
    std::vector<std::unique_ptr<std::array<std::uint32_t, 256>>> cmapPages_;
};

}  // namespace Engine::Render::Text
