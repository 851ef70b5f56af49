#pragma once
// PBKDF2 (RFC 8018) with HMAC-SHA1 as the pseudo-random function.

#include <cstddef>

#include "platform/crypto/Bytes.h"

namespace Engine::Crypto {

class Pbkdf2 {
public:
    // Derives `length` bytes. Throws CryptoError when iterations < 1 or length is 0.
    // Short salts are accepted: peers that share a fixed salt may use fewer than 16 bytes.
    static Bytes HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length);
};

}  // namespace Engine::Crypto
