#include "tests/support/PictureFiles.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstddef>

namespace Test {
namespace {

void AppendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& pixels, int channels) {
    std::string png;
    stbi_write_png_to_func(AppendTo, &png, width, height, channels, pixels.data(), width * channels);
    return png;
}

std::string EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, int quality) {
    std::string jpeg;
    stbi_write_jpg_to_func(AppendTo, &jpeg, width, height, 3, rgb.data(), quality);
    return jpeg;
}

}  // namespace Test
