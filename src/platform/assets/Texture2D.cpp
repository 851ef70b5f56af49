#include "platform/assets/Texture2D.h"

#include <atomic>

#include "platform/image/ImageDecoder.h"

namespace Engine::Assets {

namespace {

std::atomic<bool> paintOnFirstRead{false};

}  // namespace

Texture2D::Texture2D(int width, int height, std::function<std::vector<std::uint8_t>()> paint)
    : width_(width),
      height_(height),
      lazy_(paintOnFirstRead.load(std::memory_order_relaxed)),
      pixels_(lazy_ ? std::vector<std::uint8_t>() : paint()),
      paint_(lazy_ ? std::move(paint) : nullptr) {}

void Texture2D::SetPaintOnFirstRead(bool on) {
    paintOnFirstRead.store(on, std::memory_order_relaxed);
}

std::unique_ptr<Texture2D> Texture2D::Decode(std::string_view bytes, std::string* error) {
    Imaging::Image image;
    if (!Imaging::ImageDecoder::Decode(bytes, Imaging::ImageDecoder::DEFAULT_MAX_PIXELS, &image, error))
        return nullptr;
    return std::make_unique<Texture2D>(image.width, image.height, std::move(image.rgba));
}

}  // namespace Engine::Assets
