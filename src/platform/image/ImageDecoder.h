#pragma once
// PNG and JPEG pictures to RGBA, for downloaded and packaged images alike. The decoding is done by
// libpng and libjpeg-turbo. The size is read from the header before any pixel memory is taken, so
// a tiny file claiming a huge picture is refused instead of exhausting memory; a truncated or
// corrupt file (bad chunk checksum, data cut short, damaged entropy data) is refused as a whole
// rather than answered with partly made-up pixels.
//
// Safe from any thread: each call keeps its own decoder state.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/image/Image.h"

namespace Engine::Imaging {

class ImageDecoder {
public:
    // Packaged pictures: far more than any texture the game ships, far less than memory.
    static constexpr std::size_t DEFAULT_MAX_PIXELS = 8192u * 8192u;

    // True with *out filled, or false with the reason in *error (when given), starting with
    // "Cannot decode image: ". *out is left empty on failure.
    static bool Decode(std::string_view bytes, std::size_t maxPixels, Image* out,
                       std::string* error = nullptr);
};

}  // namespace Engine::Imaging
