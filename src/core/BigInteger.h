#pragma once
// The arbitrary-size integer behind BigNumber and the scaling helpers. GMP does the arithmetic;
// its value lives in storage of this class, so no includer sees GMP's headers.

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace Brevanto::Core {

class BigInteger {
public:
    BigInteger();
    // Plain integers convert implicitly, as they do for the built-in types.
    template <std::integral I>
    BigInteger(I value) {  // NOLINT(google-explicit-constructor)
        if constexpr (std::is_signed_v<I>)
            InitSigned(static_cast<long>(value));
        else
            InitUnsigned(static_cast<unsigned long>(value));
    }
    // Truncates toward zero; NaN and infinities are not allowed.
    explicit BigInteger(double value);
    // Digits in the given base (GMP's form); text that is not a number reads 0.
    BigInteger(std::string_view digits, int base);
    BigInteger(const BigInteger& other);
    BigInteger(BigInteger&& other) noexcept;
    BigInteger& operator=(const BigInteger& other);
    BigInteger& operator=(BigInteger&& other) noexcept;
    ~BigInteger();

    // base raised to exponent.
    static BigInteger Pow(const BigInteger& base, unsigned long exponent);

    // Whether the value fits a 32-bit signed integer.
    bool FitsInt32() const;
    // -1, 0 or 1.
    int Sign() const;

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    // Truncates toward zero; the divisor must not be zero.
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a);

    friend bool operator==(const BigInteger& a, const BigInteger& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        return Compare(a, b) <=> 0;
    }
    template <std::integral I>
    friend bool operator==(const BigInteger& a, I b) {
        return a == BigInteger(b);
    }
    template <std::integral I>
    friend std::strong_ordering operator<=>(const BigInteger& a, I b) {
        return a <=> BigInteger(b);
    }

    friend std::ostream& operator<<(std::ostream& out, const BigInteger& value);

private:
    friend struct BigIntegerAccess;
    static int Compare(const BigInteger& a, const BigInteger& b);
    void InitSigned(long value);
    void InitUnsigned(unsigned long value);

    // GMP's integer record (allocated size, signed used size, limb pointer), placed here.
    alignas(void*) unsigned char storage_[2 * sizeof(int) + sizeof(void*)];
};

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
