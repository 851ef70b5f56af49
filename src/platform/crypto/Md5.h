#pragma once
// MD5 digests, for checksums and the peers that still name it; never for secrecy.

#include <array>
#include <cstdint>
#include <string>

#include "platform/crypto/Bytes.h"

namespace Engine::Crypto {

class Md5 {
public:
    static constexpr std::size_t DIGEST_SIZE = 16;
    using Digest = std::array<std::uint8_t, DIGEST_SIZE>;

    static Digest Raw(ByteView data);
    // 32 lower-case hexadecimal digits, two per byte.
    static std::string Hex(ByteView data);
    static std::string Hex(std::string_view text) { return Hex(AsBytes(text)); }
};

}  // namespace Engine::Crypto
