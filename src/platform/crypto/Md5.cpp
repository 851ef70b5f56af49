#include "platform/crypto/Md5.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/CryptoLibrary.h"

namespace Engine::Crypto {

Md5::Digest Md5::Raw(ByteView data) {
    const CryptoApi& ssl = Openssl("MD5");
    Digest digest{};
    unsigned int size = 0;
    if (ssl.EVP_Digest(data.data(), data.size(), digest.data(), &size, ssl.EVP_md5(), nullptr) != 1 ||
        size != DIGEST_SIZE) {
        ssl.ERR_clear_error();
        throw CryptoError("MD5: digest failed");
    }
    return digest;
}

std::string Md5::Hex(ByteView data) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    Digest digest = Raw(data);
    std::string hex;
    hex.reserve(DIGEST_SIZE * 2);
    for (std::uint8_t byte : digest) {
        hex.push_back(DIGITS[byte >> 4]);
        hex.push_back(DIGITS[byte & 0x0F]);
    }
    return hex;
}

}  // namespace Engine::Crypto
