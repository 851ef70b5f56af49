// Outside text reaches these decoders from web addresses and back-end replies. Besides not
// crashing, each must keep its promises: what decodes re-encodes and decodes to the same bytes,
// and UTF-8 conversion always yields valid text whose UTF-16 length is what Length predicts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/crypto/Base64.h"
#include "platform/crypto/UrlEncoding.h"
#include "platform/crypto/Utf16.h"

using namespace Engine::Crypto;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto bytes = Base64::TryDecode(text)) {
        std::string encoded = Base64::Encode(*bytes);
        Check(Base64::Decode(encoded) == *bytes);
        Check(encoded.size() == text.size());
    }
    Check(Base64::Decode(Base64::Encode(AsBytes(text))) == Bytes(data, data + size));

    if (auto decoded = UrlEncoding::TryFormDecode(text)) {
        Check(UrlEncoding::FormDecode(UrlEncoding::FormEncode(*decoded)) == *decoded);
    }
    if (auto decoded = UrlEncoding::TryPercentDecode(text)) {
        Check(UrlEncoding::PercentDecode(UrlEncoding::PercentEncode(*decoded)) == *decoded);
    }
    Check(UrlEncoding::FormDecode(UrlEncoding::FormEncode(text)) == text);
    Check(UrlEncoding::PercentDecode(UrlEncoding::PercentEncode(text)) == text);

    std::u16string wide = Utf16::FromUtf8(text);
    Check(wide.size() == Utf16::Length(text));
    std::string narrow = Utf16::ToUtf8(wide);
    Check(Utf16::IsValidUtf8(narrow));
    Check(Utf16::FromUtf8(narrow) == wide);
    if (Utf16::IsValidUtf8(text)) Check(narrow == text);

    // Arbitrary UTF-16, unpaired surrogates included, from the same bytes.
    std::string fromWide = Utf16::FromLittleEndianBytes(AsBytes(text));
    Check(Utf16::IsValidUtf8(fromWide));
    return 0;
}
