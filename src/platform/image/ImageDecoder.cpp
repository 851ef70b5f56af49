#include "platform/image/ImageDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace Engine::Imaging {
namespace {

bool Fail(std::string* error, const std::string& reason) {
    if (error) *error = "Cannot decode image: " + reason;
    return false;
}

std::string SizeRefusal(unsigned long long width, unsigned long long height, std::size_t maxPixels) {
    return "picture of " + std::to_string(width) + "x" + std::to_string(height) + " exceeds the limit of " +
           std::to_string(maxPixels) + " pixels";
}

bool TooLarge(unsigned long long width, unsigned long long height, std::size_t maxPixels) {
    // Both sides are below 2^32, so the product cannot wrap.
    return width * height > maxPixels || width * height > static_cast<unsigned long long>(SIZE_MAX / 8);
}

bool IsPng(std::string_view bytes) {
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), SIGNATURE, 8) == 0;
}

bool IsJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

// ---- PNG ------------------------------------------------------------------------------------------

struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

std::string PngReason(const png_image& image) {
    return image.message[0] != '\0' ? std::string("corrupt PNG (") + image.message + ")"
                                    : std::string("corrupt PNG");
}

std::uint32_t ReadBigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// A chunk claiming more bytes than the file holds makes the library work through (or reserve)
// that many before noticing: every chunk must fit in the data.
bool PngChunksFit(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t pos = 8;
    while (bytes.size() - pos >= 12) {
        const std::uint32_t length = ReadBigEndian32(data + pos);
        if (length > bytes.size() - pos - 12) return false;
        const bool end = std::memcmp(data + pos + 4, "IEND", 4) == 0;
        pos += 12 + static_cast<std::size_t>(length);
        if (end) return true;
    }
    return true;  // cut short: the library reports where
}

bool DecodePng(std::string_view bytes, std::size_t maxPixels, Image* out, std::string* error) {
    if (!PngChunksFit(bytes)) return Fail(error, "corrupt PNG (a chunk runs past the end of the data)");
    PngImage png;
    // The library checks every chunk's checksum and length against the data it was given, and
    // reports damage through the image's message rather than by ending the process.
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()))
        return Fail(error, PngReason(png.image));
    const unsigned long long width = png.image.width;
    const unsigned long long height = png.image.height;
    if (width == 0 || height == 0) return Fail(error, "no pixels");
    if (TooLarge(width, height, maxPixels)) return Fail(error, SizeRefusal(width, height, maxPixels));

    png.image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png.image));
    if (!png_image_finish_read(&png.image, nullptr, pixels.data(), 0, nullptr))
        return Fail(error, PngReason(png.image));
    if (out) {
        out->width = static_cast<int>(width);
        out->height = static_cast<int>(height);
        out->rgba = std::move(pixels);
    }
    return true;
}

// ---- JPEG -----------------------------------------------------------------------------------------

// Progressive files may hold any number of scans, each a full pass over the picture: a few
// kilobytes of them would keep a decoder busy for minutes. Real encoders write about ten.
constexpr int MAX_JPEG_SCANS = 256;

// Everything the decoder touches lives here, on the heap, so no automatic variable is changed
// between setjmp and the library's error jump.
struct JpegState {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    bool created = false;
    bool tooManyScans = false;
    std::size_t maxPixels = 0;
    JDIMENSION width = 0;
    JDIMENSION height = 0;
    std::vector<std::uint8_t> pixels;

    JpegState() = default;
    JpegState(const JpegState&) = delete;
    JpegState& operator=(const JpegState&) = delete;
    ~JpegState() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

JpegState* StateOf(j_common_ptr info) {
    return static_cast<JpegState*>(info->client_data);
}

[[noreturn]] void OnJpegError(j_common_ptr info) {
    JpegState* state = StateOf(info);
    (*info->err->format_message)(info, state->message);
    std::longjmp(state->jump, 1);
}

// Warnings (level -1) are damage the library would paper over with grey blocks or a made-up end
// of file: refused like errors. Trace messages (level >= 0) are ignored.
void OnJpegMessage(j_common_ptr info, int level) {
    if (level < 0) OnJpegError(info);
}

void OnJpegProgress(j_common_ptr info) {
    if (!info->is_decompressor) return;
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > MAX_JPEG_SCANS) {
        StateOf(info)->tooManyScans = true;
        std::longjmp(StateOf(info)->jump, 1);
    }
}

enum class JpegOutcome { Decoded, Failed, TooLarge };

// No object with a destructor is made in this function: the library's errors arrive by longjmp.
JpegOutcome RunJpeg(JpegState* state, const unsigned char* data, unsigned long size) {
    jpeg_decompress_struct* info = &state->info;
    info->err = jpeg_std_error(&state->errors);
    state->errors.error_exit = OnJpegError;
    state->errors.emit_message = OnJpegMessage;
    if (setjmp(state->jump) != 0) return JpegOutcome::Failed;

    jpeg_create_decompress(info);
    state->created = true;
    info->client_data = state;
    state->progress.progress_monitor = OnJpegProgress;
    info->progress = &state->progress;
    jpeg_mem_src(info, data, size);
    jpeg_read_header(info, TRUE);
    state->width = info->image_width;
    state->height = info->image_height;
    if (state->width == 0 || state->height == 0 || TooLarge(state->width, state->height, state->maxPixels))
        return JpegOutcome::TooLarge;

    info->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(info);
    if (info->output_width != state->width || info->output_height != state->height ||
        info->output_components != 4) {
        std::snprintf(state->message, sizeof state->message, "unexpected output shape");
        return JpegOutcome::Failed;
    }
    const std::size_t stride = static_cast<std::size_t>(state->width) * 4;
    state->pixels.resize(stride * state->height);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = state->pixels.data() + stride * info->output_scanline;
        if (jpeg_read_scanlines(info, &row, 1) != 1) {
            std::snprintf(state->message, sizeof state->message, "data ends early");
            return JpegOutcome::Failed;
        }
    }
    jpeg_finish_decompress(info);
    return JpegOutcome::Decoded;
}

bool DecodeJpeg(std::string_view bytes, std::size_t maxPixels, Image* out, std::string* error) {
    auto state = std::make_unique<JpegState>();
    state->maxPixels = maxPixels;
    const JpegOutcome outcome = RunJpeg(state.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<unsigned long>(bytes.size()));
    if (outcome == JpegOutcome::TooLarge) {
        if (state->width == 0 || state->height == 0) return Fail(error, "no pixels");
        return Fail(error, SizeRefusal(state->width, state->height, maxPixels));
    }
    if (outcome == JpegOutcome::Failed) {
        if (state->tooManyScans)
            return Fail(error, "corrupt JPEG (more than " + std::to_string(MAX_JPEG_SCANS) + " scans)");
        return Fail(error, std::string("corrupt JPEG (") + state->message + ")");
    }
    if (out) {
        out->width = static_cast<int>(state->width);
        out->height = static_cast<int>(state->height);
        out->rgba = std::move(state->pixels);
    }
    return true;
}

}  // namespace

bool ImageDecoder::Decode(std::string_view bytes, std::size_t maxPixels, Image* out, std::string* error) {
    if (out) *out = Image{};
    if (bytes.empty()) return Fail(error, "empty body");
    if (bytes.size() > 0x7fffffffu) return Fail(error, "file too large");
    if (IsPng(bytes)) return DecodePng(bytes, maxPixels, out, error);
    if (IsJpeg(bytes)) return DecodeJpeg(bytes, maxPixels, out, error);
    return Fail(error, "unknown format (neither PNG nor JPEG)");
}

}  // namespace Engine::Imaging
