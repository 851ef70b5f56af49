#pragma once
// Standard Base64 (RFC 4648 section 4: alphabet with '+' and '/', '=' padding).

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace Engine::Crypto {

class Base64 {
public:
    static std::string Encode(ByteView data);
    static std::string Encode(std::string_view text) { return Encode(AsBytes(text)); }

    // Strict: the length must be a multiple of 4, only alphabet characters, and '=' only as the
    // last one or two characters. White space is not skipped. Throws CryptoError naming the
    // first fault and its position.
    static Bytes Decode(std::string_view text);
    // The same, answering nothing instead of throwing.
    static std::optional<Bytes> TryDecode(std::string_view text);
};

}  // namespace Engine::Crypto
