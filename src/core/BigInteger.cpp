#include "core/BigInteger.h"

#include <cmath>
#include <limits>

namespace Brevanto::Core {

std::string ToDecimalString(const BigInteger& value) {
    return value.get_str(10);
}

std::optional<BigInteger> TryParseBigInteger(std::string_view text) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    BigInteger value;
    // Only digits remain, so GMP cannot refuse the text.
    value.set_str(std::string(text), 10);
    if (negative) value = -value;
    return value;
}

std::size_t HashBigInteger(const BigInteger& value) {
    // FNV-1a over the sign and the limbs: stable across runs, unlike pointer-based hashes.
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (word >> (i * 8)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(mpz_sgn(value.get_mpz_t()))));
    const std::size_t limbs = mpz_size(value.get_mpz_t());
    for (std::size_t i = 0; i < limbs; ++i)
        mix(static_cast<std::uint64_t>(mpz_getlimbn(value.get_mpz_t(), i)));
    return static_cast<std::size_t>(hash);
}

std::int32_t ClampToInt32(const BigInteger& value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value.get_si());
}

std::int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace Brevanto::Core
