#pragma once
// The arbitrary-size integer behind BigNumber and the scaling helpers (GMP's mpz).

#include <gmpxx.h>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brevanto::Core {

using BigInteger = mpz_class;

// Decimal text of a big integer ("-" for negatives, no separators).
std::string ToDecimalString(const BigInteger& value);

// Parses a decimal integer: surrounding white space and one leading sign allowed, digits only.
std::optional<BigInteger> TryParseBigInteger(std::string_view text);

// A stable hash of the value (same value, same hash, in every run).
std::size_t HashBigInteger(const BigInteger& value);

struct BigIntegerHash {
    std::size_t operator()(const BigInteger& value) const { return HashBigInteger(value); }
};

// Saturating conversions: values outside the target range clamp to its ends, NaN gives 0.
std::int32_t ClampToInt32(const BigInteger& value);
std::int32_t TruncateToInt32(double value);

}  // namespace Brevanto::Core
