#pragma once
// Formatting, compression and scaling of plain big integers: the short display forms shown in
// the interface ("1,23M"), the 32-bit compressed form stored in back-end player statistics,
// and fixed-point scaling by fractions.
//
// The short forms are cached per distinct value and never evicted; like the rest of the
// framework they are meant for the main thread only.

#include <cstdint>
#include <string>

#include "core/BigInteger.h"

namespace Brevanto::Core {

class BigNumberExtentions {
public:
    // Up to three digits as they are; else the leading group, "," and the next two digits
    // (left out when they read 00), then the group suffix: 1234567 -> "1,23M".
    static std::string ToPrettyString(const BigInteger& value);
    // As ToPrettyString with symbolsAfterComa (1..3) digits after the comma, left out when they
    // read as zero.
    static std::string ToPrettyFracturedString(const BigInteger& value, int symbolsAfterComa = 1);
    // The leading group, "," and exactly one more digit, zero kept: 1000 -> "1,0K".
    static std::string ToFracturedPrettyString(const BigInteger& value);
    // Suffix for a count of three-digit groups: 2 K, 3 M, 4 B, 5 T, then ab, ac, ... az, ba, ...
    static std::string GetStringModifier(int numberOfThousands);

    // The magnitude (digit count minus the kept digits) followed by the leading digits, read as
    // one 32-bit integer; 0 when that does not fit.
    static std::int32_t ToCompressedInt(const BigInteger& number, int presicionDigitsCount = 3);
    static BigInteger FromCompressedInt(std::int32_t comressedInt, int presicionDigitsCount = 3);

    // Fixed-point scaling by a fraction; precision must not be 0 (std::domain_error).
    static BigInteger MultiplyByFloat(const BigInteger& bigInt, float value, int precision = 1000);
    static BigInteger MultiplyByDouble(const BigInteger& bigInt, double value, int precision = 1000);
    static BigInteger DivideByFloat(const BigInteger& bigInt, float value, int precision = 1000);
    static BigInteger BigNumberPow(float number, std::int64_t power);

    static std::string DuplicateSymbol(char symbol, int numberOfTimes);
};

}  // namespace Brevanto::Core
