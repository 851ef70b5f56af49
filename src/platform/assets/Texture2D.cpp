#include "platform/assets/Texture2D.h"

#include "platform/image/ImageDecoder.h"

namespace Engine::Assets {

std::unique_ptr<Texture2D> Texture2D::Decode(std::string_view bytes, std::string* error) {
    Imaging::Image image;
    if (!Imaging::ImageDecoder::Decode(bytes, Imaging::ImageDecoder::DEFAULT_MAX_PIXELS, &image, error))
        return nullptr;
    return std::make_unique<Texture2D>(image.width, image.height, std::move(image.rgba));
}

}  // namespace Engine::Assets
