#include "platform/image/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/PictureFiles.h"

namespace Engine::Imaging {
namespace {

// Pixel (x, y) of the test pictures: four flat 8x8 quadrants, so a JPEG keeps them nearly exact.
std::vector<std::uint8_t> Quadrants(int width, int height, int channels) {
    static const std::uint8_t COLOURS[4][4] = {
        {250, 10, 10, 255}, {10, 250, 10, 128}, {10, 10, 250, 0}, {240, 240, 240, 255}};
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* c = COLOURS[(x >= width / 2 ? 1 : 0) + (y >= height / 2 ? 2 : 0)];
            if (channels == 1) {
                pixels.push_back(c[0]);
            } else {
                pixels.insert(pixels.end(), c, c + channels);
            }
        }
    }
    return pixels;
}

// The encoder only makes test pictures; decoding goes through the decoder under test.
std::string Png(int width, int height, int channels) {
    return ::Test::EncodePng(width, height, Quadrants(width, height, channels), channels);
}

std::string Jpeg(int width, int height) {
    return ::Test::EncodeJpeg(width, height, Quadrants(width, height, 3), 100);
}

std::uint32_t Crc32(const std::string& bytes, std::size_t from, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < from + count; ++i) {
        crc ^= static_cast<std::uint8_t>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (size - 1 - i)));
}

// The PNG with its header's width and height replaced, checksum mended, so only the size is wrong.
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string png = Png(4, 4, 4);
    PutBigEndian(png, 16, width, 4);
    PutBigEndian(png, 20, height, 4);
    PutBigEndian(png, 29, Crc32(png, 12, 17), 4);
    return png;
}

// The JPEG with its frame header's height and width replaced.
std::string JpegClaiming(std::uint16_t width, std::uint16_t height) {
    std::string jpeg = Jpeg(16, 16);
    const std::size_t frame = jpeg.find("\xFF\xC0");
    PutBigEndian(jpeg, frame + 5, height, 2);
    PutBigEndian(jpeg, frame + 7, width, 2);
    return jpeg;
}

void ExpectQuadrants(const Image& image, int width, int height, int tolerance, bool alpha, bool grey) {
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(width * height * 4));
    const std::vector<std::uint8_t> source = Quadrants(width, height, 4);
    for (std::size_t i = 0; i < source.size(); ++i) {
        const int channel = static_cast<int>(i % 4);
        int expected = grey && channel < 3 ? source[i - channel] : source[i];
        if (channel == 3 && !alpha) expected = 255;
        ASSERT_LE(std::abs(image.rgba[i] - expected), tolerance)
            << "byte " << i << " (pixel " << i / 4 << ", channel " << channel << ")";
    }
}

TEST(ImageDecoderTest, DecodesPngAndJpegToTheirPixels) {
    const struct {
        const char* name;
        std::string bytes;
        int tolerance;
        bool alpha;
        bool grey;
    } cases[] = {
        {"png rgba", Png(16, 16, 4), 0, true, false},
        {"png rgb", Png(16, 16, 3), 0, false, false},
        {"png grey", Png(16, 16, 1), 0, false, true},
        {"jpeg", Jpeg(16, 16), 8, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        std::string error;
        ASSERT_TRUE(ImageDecoder::Decode(c.bytes, 256, &image, &error)) << error;
        ExpectQuadrants(image, 16, 16, c.tolerance, c.alpha, c.grey);
    }
}

TEST(ImageDecoderTest, RefusesDamagedAndOversizedFilesWithAReason) {
    const std::string png = Png(16, 16, 4);
    const std::string jpeg = Jpeg(16, 16);
    const std::size_t idat = png.find("IDAT");
    const std::size_t iend = png.size() - 12;

    std::string badCrc = png;
    badCrc[idat + 6] = static_cast<char>(badCrc[idat + 6] ^ 0x01);  // in the data: its checksum fails
    std::string badHeaderCrc = png;
    badHeaderCrc[29] = static_cast<char>(badHeaderCrc[29] ^ 0xFF);
    // A chunk that claims far more bytes than follow, where the decoder must read it.
    const std::string hugeChunk =
        png.substr(0, idat - 4) + std::string("\x7f\xff\x00\x00tEXt", 8) + png.substr(idat - 4);
    const std::string jpegNoScan = jpeg.substr(0, jpeg.find("\xFF\xDA")) + "\xFF\xD9";

    const struct {
        const char* name;
        std::string bytes;
        std::size_t maxPixels;
        const char* reason;  // part of the error after "Cannot decode image: "
    } cases[] = {
        {"empty", "", 256, "empty body"},
        {"text", "plain text, no picture", 256, "unknown format"},
        {"10-byte jpeg", std::string("\xFF\xD8\xFF\xDB\x00\x43\x00\x01\x02\x03", 10), 256, "corrupt JPEG"},
        {"jpeg start only", std::string("\xFF\xD8\xFF", 3), 256, "corrupt JPEG"},
        {"jpeg cut in its data", jpeg.substr(0, jpeg.size() / 2), 256, "corrupt JPEG"},
        {"jpeg cut before its end marker", jpeg.substr(0, jpeg.size() - 2), 256, "corrupt JPEG"},
        {"jpeg without a scan", jpegNoScan, 256, "corrupt JPEG"},
        {"jpeg of 65000x65000", JpegClaiming(65000, 65000), 1u << 20, "picture of 65000x65000 exceeds"},
        {"jpeg over the limit", jpeg, 255, "picture of 16x16 exceeds the limit of 255 pixels"},
        {"png signature only", png.substr(0, 8), 256, "corrupt PNG"},
        {"png cut in the header", png.substr(0, 20), 256, "corrupt PNG"},
        {"png cut in its data", png.substr(0, idat + 20), 256, "corrupt PNG"},
        {"png cut in its last checksum", png.substr(0, iend - 2), 256, "corrupt PNG"},
        {"png data checksum", badCrc, 256, "corrupt PNG"},
        {"png header checksum", badHeaderCrc, 256, "corrupt PNG"},
        {"png huge chunk", hugeChunk, 256, "a chunk runs past the end of the data"},
        {"png of 100000x100000", PngClaiming(100000, 100000), 1u << 20, "picture of 100000x100000 exceeds"},
        {"png of 0x4", PngClaiming(0, 4), 256, "corrupt PNG"},
        {"png over the limit", png, 255, "picture of 16x16 exceeds the limit of 255 pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        image.width = 7;
        std::string error;
        EXPECT_FALSE(ImageDecoder::Decode(c.bytes, c.maxPixels, &image, &error));
        EXPECT_EQ(error.rfind("Cannot decode image: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(image.width, 0);
        EXPECT_TRUE(image.rgba.empty());
    }
}

}  // namespace
}  // namespace Engine::Imaging
