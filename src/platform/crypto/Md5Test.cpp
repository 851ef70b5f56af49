#include "platform/crypto/Md5.h"

#include <gtest/gtest.h>

using namespace Engine::Crypto;

TEST(Md5, HexMatchesOpenSslDgst) {
    struct Case {
        std::string input;
        std::string hex;
    };
    // Made with: printf '<input>' | openssl dgst -md5
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"player-42secret", "165bad9efb102f3d5654fe878717f245"},
        {std::string("\x00\xff\x10", 3), "481e4551ec039aada760901cf52b1917"},
    };
    for (const Case& c : cases) EXPECT_EQ(Md5::Hex(c.input), c.hex) << c.hex;
}

TEST(Md5, RawIsTheDigestBytes) {
    Md5::Digest expected = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                            0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
    EXPECT_EQ(Md5::Raw(AsBytes("abc")), expected);
}
