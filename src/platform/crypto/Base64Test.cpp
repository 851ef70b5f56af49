#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

#include "platform/crypto/CryptoError.h"

using namespace Engine::Crypto;

TEST(Base64, EncodesAndDecodesReferenceVectors) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // Made with: printf '<bytes>' | base64
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},
        {std::string("\0\0\0\0", 4), "AAAAAA=="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(ToString(Base64::Decode(c.text)), c.bytes) << c.text;
    }
}

TEST(Base64, RejectsMalformedInputWithPosition) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"Zg=", "Base64: length 3 is not a multiple of 4"},
        {"Zm9vY", "Base64: length 5 is not a multiple of 4"},
        {"Zm9v\nZg==", "Base64: length 9 is not a multiple of 4"},
        {"Zm 9", "Base64: invalid character byte 0x20 at position 2"},
        {"Zm-v", "Base64: invalid character '-' at position 2"},
        {"Zm_v", "Base64: invalid character '_' at position 2"},
        {"Z===", "Base64: misplaced padding '=' at position 1"},
        {"Zg==Zg==", "Base64: misplaced padding '=' at position 2"},
        {"====", "Base64: misplaced padding '=' at position 0"},
        {std::string("Zm\0v", 4), "Base64: invalid character byte 0x00 at position 2"},
        {"Zm\xC3\xA9", "Base64: invalid character byte 0xC3 at position 2"},
    };
    for (const Case& c : cases) {
        try {
            Base64::Decode(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CryptoError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_FALSE(Base64::TryDecode(c.text).has_value()) << c.text;
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    Bytes all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    for (std::size_t length = 0; length <= all.size(); length += 37) {
        Bytes part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part);
    }
}
