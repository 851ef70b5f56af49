#pragma once
// A decoded image (".png", ".jpg", ".jpeg"): 8-bit RGBA pixels, rows from the top.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
    // A picture made in code by `paint` (width * height * 4 bytes): painted at once, or, while
    // pictures are painted on first read, the first time its pixels are read (on whichever
    // thread reads first, once).
    Texture2D(int width, int height, std::function<std::vector<std::uint8_t>()> paint);
    // Process-wide, off by default. A run that shows nothing turns it on, so that the pictures it
    // makes in code and never shows cost nothing.
    static void SetPaintOnFirstRead(bool on);

    // nullptr when the bytes are no PNG or JPEG image; `error` receives the reason.
    static std::unique_ptr<Texture2D> Decode(std::string_view bytes, std::string* error = nullptr);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Width * Height * 4 bytes.
    const std::vector<std::uint8_t>& Pixels() const {
        if (lazy_)
            std::call_once(paintOnce_, [this] {
                pixels_ = paint_();
                paint_ = nullptr;
            });
        return pixels_;
    }

private:
    int width_ = 0;
    int height_ = 0;
    const bool lazy_ = false;  // painted on first read, by paint_
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::function<std::vector<std::uint8_t>()> paint_;
    mutable std::once_flag paintOnce_;
};

}  // namespace Engine::Assets
