#pragma once
// The two URL encodings in use, on the UTF-8 bytes of the text:
//
// Form style (application/x-www-form-urlencoded, for query-string values): letters, digits and
// "*-._" stay, a space becomes '+', every other byte becomes %XX (upper-case hex). Decoding turns
// '+' into a space.
//
// Percent style (RFC 3986, for path segments and strict peers): the unreserved letters, digits
// and "-._~" stay, every other byte, space included, becomes %XX. Decoding leaves '+' alone.
//
// Both decoders throw CryptoError on a '%' that is not followed by two hex digits; the answer is
// the decoded bytes as they are (not checked as UTF-8).

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Crypto {

class UrlEncoding {
public:
    static std::string FormEncode(std::string_view text);
    static std::string FormDecode(std::string_view text);
    static std::optional<std::string> TryFormDecode(std::string_view text);

    static std::string PercentEncode(std::string_view text);
    static std::string PercentDecode(std::string_view text);
    static std::optional<std::string> TryPercentDecode(std::string_view text);
};

}  // namespace Engine::Crypto
