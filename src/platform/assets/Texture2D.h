#pragma once
// A decoded image (".png", ".jpg", ".jpeg"): 8-bit RGBA pixels, rows from the top.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace Engine::Assets {

class Texture2D : public Asset {
public:
    Texture2D() = default;
    Texture2D(int width, int height, std::vector<std::uint8_t> pixels)
        : width_(width), height_(height), pixels_(std::move(pixels)) {}

    // nullptr when the bytes are no PNG or JPEG image; `error` receives the reason.
    static std::unique_ptr<Texture2D> Decode(std::string_view bytes, std::string* error = nullptr);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Width * Height * 4 bytes.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace Engine::Assets
