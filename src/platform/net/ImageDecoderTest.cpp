#include "platform/net/ImageDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::Net {
namespace {

// A 3x2 RGBA PNG whose pixel (x, y) is (40x, 60y, 0, 255).
const std::string& SmallPng() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9d, 0x74, 0x66, 0x1a, 0x00,
        0x00, 0x00, 0x1b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x60, 0xf8, 0xaf, 0x01, 0xc4,
        0x01, 0x40, 0xcc, 0xc0, 0x60, 0x03, 0xe4, 0x00, 0x71, 0x00, 0x10, 0x03, 0x00, 0x54, 0xd9, 0x07, 0x9f,
        0x64, 0xba, 0x89, 0x39, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    static const std::string png(reinterpret_cast<const char*>(bytes), sizeof(bytes));
    return png;
}

TEST(ImageDecoderTest, DecodesPngToRgba) {
    Image image;
    std::string error;
    ASSERT_TRUE(ImageDecoder::Decode(SmallPng(), 100, &image, &error)) << error;
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    ASSERT_EQ(image.rgba.size(), 24u);
    const std::vector<std::uint8_t> lastPixel(image.rgba.end() - 4, image.rgba.end());
    EXPECT_EQ(lastPixel, (std::vector<std::uint8_t>{80, 60, 0, 255}));
}

TEST(ImageDecoderTest, RefusesBadInputWithAReason) {
    const std::string& png = SmallPng();
    const std::size_t iend = png.size() - 12;
    // A chunk that claims far more bytes than follow: the decoder would reserve them up front.
    std::string hugeChunk = png.substr(0, iend) + std::string("\x7f\xff\x00\x00IDAT", 8) + png.substr(iend);
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t maxPixels;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"empty", "", 100, "Cannot decode image: empty body"},
        {"huge chunk", hugeChunk, 100,
         "Cannot decode image: corrupt PNG (a chunk runs past the end of the data)"},
        {"cut in the data", png.substr(0, 50), 100,
         "Cannot decode image: corrupt PNG (a chunk runs past the end of the data)"},
        {"too many pixels", png, 5, "Cannot decode image: picture of 3x2 exceeds the limit of 5 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        std::string error;
        EXPECT_FALSE(ImageDecoder::Decode(c.bytes, c.maxPixels, &image, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(image.rgba.empty());
    }

    std::string error;
    EXPECT_FALSE(ImageDecoder::Decode("plain text, no picture", 100, nullptr, &error));
    EXPECT_EQ(error.rfind("Cannot decode image: ", 0), 0u) << error;
}

}  // namespace
}  // namespace Engine::Net
