#include "platform/crypto/Pbkdf2.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/CryptoError.h"

using namespace Engine::Crypto;

namespace {

std::string ToHex(const Bytes& bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t b : bytes) {
        hex.push_back(DIGITS[b >> 4]);
        hex.push_back(DIGITS[b & 15]);
    }
    return hex;
}

Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

}  // namespace

TEST(Pbkdf2, MatchesReferenceDerivations) {
    struct Case {
        std::string password;
        Bytes salt;
        int iterations;
        std::size_t length;
        std::string expectedHex;
    };
    // First three: openssl kdf -keylen <n> -kdfopt digest:SHA1 -kdfopt pass:<p> -kdfopt salt:<s>
    // (or hexsalt:<hex>) -kdfopt iter:<i> PBKDF2. The rest: python3 hashlib.pbkdf2_hmac('sha1', ...).
    const Case cases[] = {
        {"password", Bytes{'s', 'a', 'l', 't'}, 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", Bytes{'s', 'a', 'l', 't'}, 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
        {"0123456789abcdef", FromHex("49766e204d65647665646576"), 1000, 48,
         "0715f0bdb56412047a70dd5c7fb5d552e5e3e4959e62ab5ed21ae439e4e8d83774d9ed9523e8088e550a8af347fe61d3"},
        // 13-byte salt, shorter than SP 800-132 asks for: must still derive.
        {"0123456789abcdef", FromHex("49766e204d65647665646576aa"), 1000, 48,
         "dd33b87422d941ad56175276755720298be61df160a2badc4f18e90080b764995e5b986de0a922a0c2d3b3ecd703fa3d"},
        // Embedded zero bytes in password and salt are data, not terminators.
        {std::string("pass\0word", 9), Bytes{'s', 'a', 0, 'l', 't'}, 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
        // Empty password or salt.
        {"", Bytes{'s', 'a', 'l', 't'}, 2, 20, "133a4ce837b4d2521ee2bf03e11c71ca794e0797"},
        {"password", Bytes{}, 2, 20, "28007d55461ac80ba13cda422e164b8c748ce706"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedHex);
        EXPECT_EQ(ToHex(Pbkdf2::HmacSha1(AsBytes(c.password), c.salt, c.iterations, c.length)),
                  c.expectedHex);
    }
}

TEST(Pbkdf2, RejectsMeaninglessParameters) {
    EXPECT_THROW(Pbkdf2::HmacSha1(AsBytes("p"), AsBytes("salt"), 0, 16), CryptoError);
    EXPECT_THROW(Pbkdf2::HmacSha1(AsBytes("p"), AsBytes("salt"), -5, 16), CryptoError);
    EXPECT_THROW(Pbkdf2::HmacSha1(AsBytes("p"), AsBytes("salt"), 1, 0), CryptoError);
}
