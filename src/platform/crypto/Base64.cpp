#include "platform/crypto/Base64.h"

#include <array>
#include <cstdio>

#include "platform/crypto/CryptoError.h"

namespace Engine::Crypto {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t INVALID = -1;

constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = INVALID;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr std::array<std::int8_t, 256> REVERSE = MakeReverse();

std::string Describe(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    char buffer[16];
    if (u >= 0x21 && u < 0x7F) {
        std::snprintf(buffer, sizeof buffer, "'%c'", c);
    } else {
        std::snprintf(buffer, sizeof buffer, "byte 0x%02X", u);
    }
    return buffer;
}

// Answers an empty string on success, else the fault.
std::string DecodeInto(std::string_view text, Bytes& out) {
    if (text.size() % 4 != 0) {
        return "Base64: length " + std::to_string(text.size()) + " is not a multiple of 4";
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::size_t dataEnd = text.size() - padding;
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t accumulator = 0;
    int bits = 0;
    for (std::size_t i = 0; i < dataEnd; ++i) {
        std::int8_t value = REVERSE[static_cast<unsigned char>(text[i])];
        if (value == INVALID) {
            std::string what =
                text[i] == '=' ? "misplaced padding '='" : "invalid character " + Describe(text[i]);
            return "Base64: " + what + " at position " + std::to_string(i);
        }
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(accumulator >> bits));
            accumulator &= (1u << bits) - 1;
        }
    }
    // Non-zero bits left over in the last character are ignored, as most decoders do.
    return {};
}

}  // namespace

std::string Base64::Encode(ByteView data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        std::uint32_t n = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        out.push_back(ALPHABET[(n >> 18) & 63]);
        out.push_back(ALPHABET[(n >> 12) & 63]);
        out.push_back(ALPHABET[(n >> 6) & 63]);
        out.push_back(ALPHABET[n & 63]);
    }
    std::size_t rest = data.size() - i;
    if (rest > 0) {
        std::uint32_t n = std::uint32_t{data[i]} << 16;
        if (rest == 2) n |= std::uint32_t{data[i + 1]} << 8;
        out.push_back(ALPHABET[(n >> 18) & 63]);
        out.push_back(ALPHABET[(n >> 12) & 63]);
        out.push_back(rest == 2 ? ALPHABET[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

Bytes Base64::Decode(std::string_view text) {
    Bytes out;
    std::string fault = DecodeInto(text, out);
    if (!fault.empty()) throw CryptoError(fault);
    return out;
}

std::optional<Bytes> Base64::TryDecode(std::string_view text) {
    Bytes out;
    if (!DecodeInto(text, out).empty()) return std::nullopt;
    return out;
}

}  // namespace Engine::Crypto
