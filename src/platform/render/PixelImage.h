#pragma once
// PixelImage: 8-bit RGBA pixels, rows from the top, as screenshots are taken and written.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Color.h"

namespace Engine::Render {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    std::vector<std::uint8_t>& Data() { return data_; }
    const std::vector<std::uint8_t>& Data() const { return data_; }
    void Resize(int width, int height);

    // (x, y) from the top-left corner; outside the image answers transparent black.
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 value);
    // Turns rows bottom-up (as GL reads them) into rows top-down, and back.
    void FlipRows();

    // PNG; false (logged) when the file cannot be written.
    bool WritePng(const std::string& path) const;
    // PNG or JPEG; false (logged) when the file is missing or no image.
    static bool ReadFile(const std::string& path, PixelImage& out);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> data_;
};

}  // namespace Engine::Render
