// Feeds outside bytes to the picture decoder that handles downloaded and packaged images. The
// first byte picks the size limit, so both the refusal path and full decoding are reached.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/image/ImageDecoder.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t maxPixels = (data[0] & 1) ? 64 : 1u << 20;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Engine::Imaging::Image image;
    std::string error;
    if (Engine::Imaging::ImageDecoder::Decode(bytes, maxPixels, &image, &error)) {
        Check(image.width > 0 && image.height > 0);
        Check(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) <= maxPixels);
        Check(image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4);
        Check(error.empty());
    } else {
        Check(error.rfind("Cannot decode image: ", 0) == 0);
        Check(image.width == 0 && image.rgba.empty());
    }
    return 0;
}
