#include "platform/render/PixelImage.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/assets/Texture2D.h"
#include "platform/log/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine::Render {

PixelImage::PixelImage(int width, int height) {
    Resize(width, height);
}

void PixelImage::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    data_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Rgba8 PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p =
        data_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void PixelImage::Set(int x, int y, Rgba8 v) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p =
        data_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    p[0] = v.r;
    p[1] = v.g;
    p[2] = v.b;
    p[3] = v.a;
}

void PixelImage::FlipRows() {
    const size_t stride = static_cast<size_t>(width_) * 4;
    std::vector<std::uint8_t> row(stride);
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = data_.data() + static_cast<size_t>(y) * stride;
        std::uint8_t* b = data_.data() + static_cast<size_t>(height_ - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

bool PixelImage::WritePng(const std::string& path) const {
    if (Empty()) {
        Log::Error("Screenshot: nothing to write to '" + path + "'");
        return false;
    }
    if (!stbi_write_png(path.c_str(), width_, height_, 4, data_.data(), width_ * 4)) {
        Log::Error("Screenshot: cannot write '" + path + "'");
        return false;
    }
    return true;
}

bool PixelImage::ReadFile(const std::string& path, PixelImage& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Image: cannot open '" + path + "'");
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    auto texture = Assets::Texture2D::Decode(bytes, &error);
    if (!texture) {
        Log::Error("Image: '" + path + "' is no image: " + error);
        return false;
    }
    out.width_ = texture->Width();
    out.height_ = texture->Height();
    out.data_ = texture->Pixels();
    return true;
}

}  // namespace Engine::Render
