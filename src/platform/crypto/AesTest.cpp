#include "platform/crypto/Aes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/UrlEncoding.h"
#include "platform/crypto/Utf16.h"

using namespace Engine::Crypto;

namespace {

Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

const std::string KEY_128 = "000102030405060708090a0b0c0d0e0f";
const std::string KEY_192 = "000102030405060708090a0b0c0d0e0f1011121314151617";
const std::string KEY_256 = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
const std::string IV = "f0e0d0c0b0a090807060504030201000";

struct Vector {
    std::string key;
    std::string plain;
    std::string cipherHex;
};

// Made with: printf '%s' "<plain>" | openssl enc -aes-<bits>-cbc -K <key> -iv <IV> | xxd -p
const Vector VECTORS[] = {
    {KEY_128, "", "6431995611c0a30f53df1710cfc3eb76"},
    {KEY_128, "hello", "49a5e4642d0e3cdd7fd84be9ddf1299b"},
    {KEY_128, "0123456789abcdef", "88c75281d5a69df422751c7f6bd7d57add55166408a1cd14ddb57b69e6e26253"},
    {KEY_128, "The quick brown fox jumps over the lazy dog",
     "9bbb360da006de2611736ac3aad9a40c95ec3a0691c3de276b5ca14042a08c95a3bd38b00d68319edf333640915712c9"},
    {KEY_192, "", "313e46d3f656eb4e66b8dfc3278fd527"},
    {KEY_192, "hello", "ee5e7a062a410f5b66dd1d2c2b576dd7"},
    {KEY_192, "0123456789abcdef", "67d02aefa644e220094bac7ce54fdde1ff06fda983bbbe67e0b9521b64066ec9"},
    {KEY_256, "", "6dc2fa6c9d4838492909dcf4dd499097"},
    {KEY_256, "hello", "ee06eeb7521e14b5cabd844fa7f0cb00"},
    {KEY_256, "0123456789abcdef", "7e87929fae07012c810d8c1dc5559c84e1b3ee7727d90b1e04582fac30eabc95"},
    {KEY_256, "The quick brown fox jumps over the lazy dog",
     "4ff940b891a431d59bcc45144396b13c6e2bb22cd375f1de8cbc950a062504301afe71c7b7391f29b8b287c4e58d9345"},
};

}  // namespace

TEST(Aes, MatchesOpenSslCommandLineBothWays) {
    for (const Vector& v : VECTORS) {
        SCOPED_TRACE(std::to_string(v.key.size() * 4) + " bits, plain \"" + v.plain + "\"");
        Bytes key = FromHex(v.key), iv = FromHex(IV), cipher = FromHex(v.cipherHex);
        EXPECT_EQ(Aes::EncryptCbc(AsBytes(v.plain), key, iv), cipher);
        EXPECT_EQ(ToString(Aes::DecryptCbc(cipher, key, iv)), v.plain);
    }
}

TEST(Aes, WrongKeyOrIvSizeIsAClearError) {
    Bytes iv = FromHex(IV);
    for (std::size_t size : {0u, 15u, 17u, 31u, 33u, 64u}) {
        Bytes key(size, 0x11);
        try {
            Aes::EncryptCbc(AsBytes("x"), key, iv);
            ADD_FAILURE() << "key of " << size << " bytes accepted";
        } catch (const CryptoError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "AES-CBC encrypt: AES key must be 16, 24 or 32 bytes, got " + std::to_string(size));
        }
    }
    Bytes key = FromHex(KEY_128);
    EXPECT_THROW(Aes::EncryptCbc(AsBytes("x"), key, Bytes(8)), CryptoError);
    EXPECT_THROW(Aes::DecryptCbc(Bytes(16), key, Bytes(17)), CryptoError);
}

TEST(Aes, DecryptRejectsDamagedInputWithoutCrashing) {
    Bytes key = FromHex(KEY_256), iv = FromHex(IV);
    Bytes cipher = FromHex(VECTORS[8].cipherHex);  // "hello" under AES-256

    Bytes wrongKey = key;
    wrongKey[0] ^= 0x01;
    // A wrong key yields random padding bytes; almost always invalid. This key was checked to be.
    EXPECT_THROW(Aes::DecryptCbc(cipher, wrongKey, iv), CryptoError);

    Bytes lastByteFlipped = cipher;
    lastByteFlipped.back() ^= 0xFF;
    try {
        Aes::DecryptCbc(lastByteFlipped, key, iv);
        ADD_FAILURE() << "damaged padding accepted";
    } catch (const CryptoError& e) {
        EXPECT_NE(std::string(e.what()).find("bad padding"), std::string::npos) << e.what();
    }

    EXPECT_THROW(Aes::DecryptCbc(Bytes{}, key, iv), CryptoError);
    EXPECT_THROW(Aes::DecryptCbc(Bytes(cipher.begin(), cipher.end() - 1), key, iv), CryptoError);
}

// The web-link cipher chain: PBKDF2 -> key and IV, UTF-16LE text, AES-256-CBC, Base64, form URL
// encoding. Made with python3: d = hashlib.pbkdf2_hmac('sha1', b'0123456789abcdef',
// bytes.fromhex('49766e204d65647665646576aa'), 1000, 48); then
// openssl enc -aes-256-cbc -K d[:32] -iv d[32:] on text.encode('utf-16-le'), base64.b64encode,
// urllib.parse.quote(b, safe='').
TEST(Aes, LinkCipherChainMatchesReference) {
    struct Case {
        std::string text;
        std::string base64;
        std::string encoded;
    };
    const Case cases[] = {
        {"3F2A9C1B0D4E5F60", "Sv7x2H5Z8FFTu3KqxkL7aH6/zdCEWTq8QUmbGAFo/OC8z678Rp+6QWXYKiWko0fE",
         "Sv7x2H5Z8FFTu3KqxkL7aH6%2FzdCEWTq8QUmbGAFo%2FOC8z678Rp%2B6QWXYKiWko0fE"},
        {"\xC3\x9Cn\xC3\xAF"
         "c\xC3\xB8"
         "d\xC3\xA9 \xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87 \xF0\x9F\x8E\xAF",
         "KqM+GuUKP2OQrB8KRXLo6/7pgONqFmQguZtFAAwyQvI=",
         "KqM%2BGuUKP2OQrB8KRXLo6%2F7pgONqFmQguZtFAAwyQvI%3D"},
    };
    Bytes derived =
        Pbkdf2::HmacSha1(AsBytes("0123456789abcdef"), FromHex("49766e204d65647665646576aa"), 1000, 48);
    ByteView key(derived.data(), 32), iv(derived.data() + 32, 16);
    for (const Case& c : cases) {
        std::string base64 = Base64::Encode(Aes::EncryptCbc(Utf16::ToLittleEndianBytes(c.text), key, iv));
        EXPECT_EQ(base64, c.base64);
        EXPECT_EQ(UrlEncoding::FormEncode(base64), c.encoded);
        // And back, as the receiving side does it.
        Bytes plain = Aes::DecryptCbc(Base64::Decode(UrlEncoding::FormDecode(c.encoded)), key, iv);
        EXPECT_EQ(Utf16::FromLittleEndianBytes(plain), c.text);
    }
}
