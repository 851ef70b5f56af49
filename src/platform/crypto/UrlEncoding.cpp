#include "platform/crypto/UrlEncoding.h"

#include "platform/crypto/CryptoError.h"

namespace Engine::Crypto {
namespace {

constexpr char HEX[] = "0123456789ABCDEF";

bool IsAlphaNumeric(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool FormSafe(unsigned char c) {
    return IsAlphaNumeric(c) || c == '*' || c == '-' || c == '.' || c == '_';
}

bool PercentSafe(unsigned char c) {
    return IsAlphaNumeric(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

template <typename Safe>
std::string Encode(std::string_view text, Safe safe, bool spaceAsPlus) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (safe(c)) {
            out.push_back(ch);
        } else if (spaceAsPlus && c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 0x0F]);
        }
    }
    return out;
}

// Answers an empty string on success, else the fault.
std::string Decode(std::string_view text, bool plusAsSpace, const char* style, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) {
                return std::string(style) + " URL decode: '%' at position " + std::to_string(i) +
                       " is not followed by two hex digits";
            }
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else if (plusAsSpace && c == '+') {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return {};
}

}  // namespace

std::string UrlEncoding::FormEncode(std::string_view text) {
    return Encode(text, FormSafe, true);
}

std::string UrlEncoding::PercentEncode(std::string_view text) {
    return Encode(text, PercentSafe, false);
}

std::string UrlEncoding::FormDecode(std::string_view text) {
    std::string out;
    std::string fault = Decode(text, true, "form", out);
    if (!fault.empty()) throw CryptoError(fault);
    return out;
}

std::optional<std::string> UrlEncoding::TryFormDecode(std::string_view text) {
    std::string out;
    if (!Decode(text, true, "form", out).empty()) return std::nullopt;
    return out;
}

std::string UrlEncoding::PercentDecode(std::string_view text) {
    std::string out;
    std::string fault = Decode(text, false, "percent", out);
    if (!fault.empty()) throw CryptoError(fault);
    return out;
}

std::optional<std::string> UrlEncoding::TryPercentDecode(std::string_view text) {
    std::string out;
    if (!Decode(text, false, "percent", out).empty()) return std::nullopt;
    return out;
}

}  // namespace Engine::Crypto
