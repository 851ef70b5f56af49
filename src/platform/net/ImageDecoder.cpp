#include "platform/net/ImageDecoder.h"

#include <climits>
#include <cstdint>
#include <cstring>

// The decoder is compiled into this file only, with internal linkage, so other parts of the
// program may embed their own copy without clashing symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine::Net {
namespace {

bool Fail(std::string* error, const std::string& reason) {
    if (error) *error = "Cannot decode image: " + reason;
    return false;
}

std::uint32_t ReadBigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The PNG decoder sizes its buffers from each chunk's declared length before reading it, so a
// few bytes claiming a huge chunk would make it take gigabytes. Every chunk must fit in the data.
bool PngChunksFit(std::string_view bytes) {
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) return true;  // not a PNG
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t pos = 8;
    while (bytes.size() - pos >= 12) {
        const std::uint32_t length = ReadBigEndian32(data + pos);
        if (length > bytes.size() - pos - 12) return false;
        const bool end = std::memcmp(data + pos + 4, "IEND", 4) == 0;
        pos += 12 + static_cast<std::size_t>(length);
        if (end) return true;
    }
    return pos == bytes.size();
}

}  // namespace

bool ImageDecoder::Decode(std::string_view bytes, std::size_t maxPixels, Image* out, std::string* error) {
    if (bytes.empty()) return Fail(error, "empty body");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Fail(error, "file too large");
    if (!PngChunksFit(bytes)) return Fail(error, "corrupt PNG (a chunk runs past the end of the data)");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        return Fail(error, stbi_failure_reason() ? stbi_failure_reason() : "unknown format");
    }
    if (width <= 0 || height <= 0) return Fail(error, "no pixels");
    const auto pixels = static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height);
    if (pixels > maxPixels) {
        return Fail(error, "picture of " + std::to_string(width) + "x" + std::to_string(height) +
                               " exceeds the limit of " + std::to_string(maxPixels) + " pixels");
    }

    stbi_uc* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!decoded) return Fail(error, stbi_failure_reason() ? stbi_failure_reason() : "corrupt data");
    // The header may lie about the size; trust only what the decoder answered.
    const auto decodedPixels =
        static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height);
    if (width <= 0 || height <= 0 || decodedPixels > maxPixels) {
        stbi_image_free(decoded);
        return Fail(error, "unexpected picture size");
    }
    if (out) {
        out->width = width;
        out->height = height;
        out->rgba.assign(decoded, decoded + decodedPixels * 4);
    }
    stbi_image_free(decoded);
    return true;
}

}  // namespace Engine::Net
