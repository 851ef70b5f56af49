#pragma once
// UTF-8 <-> UTF-16 conversion. Text in the system is UTF-8; lengths that users see (input field
// limits, text measures shared with peers) count UTF-16 code units, so they are counted here.
//
// Invalid input is never an error: each maximal invalid subsequence of UTF-8 (as the Unicode
// standard and the WHATWG decoder define it), and each unpaired UTF-16 surrogate, becomes one
// U+FFFD REPLACEMENT CHARACTER.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace Engine::Crypto {

class Utf16 {
public:
    static std::u16string FromUtf8(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);

    // Number of UTF-16 code units FromUtf8(utf8) would give, without building it.
    static std::size_t Length(std::string_view utf8);

    // Little-endian bytes without a byte-order mark, and back (an odd last byte is a U+FFFD).
    static Bytes ToLittleEndianBytes(std::string_view utf8);
    static std::string FromLittleEndianBytes(ByteView bytes);

    static bool IsValidUtf8(std::string_view text);
};

}  // namespace Engine::Crypto
