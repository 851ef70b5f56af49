#pragma once
// PNG and JPEG pictures to RGBA. The size is read from the header before any pixel memory is
// taken, so a tiny file claiming a huge picture is refused instead of exhausting memory.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/net/Image.h"

namespace Engine::Net {

class ImageDecoder {
public:
    // True with *out filled, or false with the reason in *error (when given).
    static bool Decode(std::string_view bytes, std::size_t maxPixels, Image* out,
                       std::string* error = nullptr);
};

}  // namespace Engine::Net
