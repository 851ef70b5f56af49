#pragma once
// AES in CBC mode with PKCS#7 padding, on OpenSSL's EVP interface.

#include "platform/crypto/Bytes.h"

namespace Engine::Crypto {

class Aes {
public:
    static constexpr std::size_t BLOCK_SIZE = 16;

    // key: 16, 24 or 32 bytes (AES-128/192/256); iv: 16 bytes. Any other size throws CryptoError.
    static Bytes EncryptCbc(ByteView plain, ByteView key, ByteView iv);

    // Throws CryptoError for a wrong key or IV size, a cipher text that is not a whole number of
    // blocks, or padding that does not check out (the usual sign of a wrong key or IV).
    static Bytes DecryptCbc(ByteView cipher, ByteView key, ByteView iv);
};

}  // namespace Engine::Crypto
