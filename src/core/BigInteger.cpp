#include "core/BigInteger.h"

#include <gmp.h>

#include <cmath>
#include <limits>
#include <new>
#include <ostream>

namespace Brevanto::Core {

// The storage holds one GMP integer record, built in place.
struct BigIntegerAccess {
    static_assert(sizeof(__mpz_struct) == sizeof(BigInteger::storage_), "GMP's record must fit the storage");
    static_assert(alignof(__mpz_struct) <= alignof(BigInteger),
                  "GMP's record must fit the storage's alignment");

    static mpz_ptr Make(BigInteger& value) { return new (value.storage_) __mpz_struct; }
    static mpz_ptr Get(BigInteger& value) { return std::launder(reinterpret_cast<mpz_ptr>(value.storage_)); }
    static mpz_srcptr Get(const BigInteger& value) {
        return std::launder(reinterpret_cast<mpz_srcptr>(value.storage_));
    }
};

namespace {

using Access = BigIntegerAccess;

}  // namespace

BigInteger::BigInteger() {
    mpz_init(Access::Make(*this));
}

void BigInteger::InitSigned(long value) {
    mpz_init_set_si(Access::Make(*this), value);
}

void BigInteger::InitUnsigned(unsigned long value) {
    mpz_init_set_ui(Access::Make(*this), value);
}

BigInteger::BigInteger(double value) {
    mpz_init_set_d(Access::Make(*this), value);
}

BigInteger::BigInteger(std::string_view digits, int base) {
    mpz_ptr self = Access::Make(*this);
    mpz_init(self);
    if (mpz_set_str(self, std::string(digits).c_str(), base) != 0) mpz_set_ui(self, 0);
}

BigInteger::BigInteger(const BigInteger& other) {
    mpz_init_set(Access::Make(*this), Access::Get(other));
}

BigInteger::BigInteger(BigInteger&& other) noexcept {
    // Take the limbs and leave the source a valid zero.
    mpz_ptr self = Access::Make(*this);
    mpz_init(self);
    mpz_swap(self, Access::Get(other));
}

BigInteger& BigInteger::operator=(const BigInteger& other) {
    if (this != &other) mpz_set(Access::Get(*this), Access::Get(other));
    return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
    if (this != &other) mpz_swap(Access::Get(*this), Access::Get(other));
    return *this;
}

BigInteger::~BigInteger() {
    mpz_clear(Access::Get(*this));
}

BigInteger BigInteger::Pow(const BigInteger& base, unsigned long exponent) {
    BigInteger result;
    mpz_pow_ui(Access::Get(result), Access::Get(base), exponent);
    return result;
}

bool BigInteger::FitsInt32() const {
    return *this >= std::numeric_limits<std::int32_t>::min() &&
           *this <= std::numeric_limits<std::int32_t>::max();
}

int BigInteger::Sign() const {
    return mpz_sgn(Access::Get(*this));
}

int BigInteger::Compare(const BigInteger& a, const BigInteger& b) {
    const int c = mpz_cmp(Access::Get(a), Access::Get(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    BigInteger result;
    mpz_add(Access::Get(result), Access::Get(a), Access::Get(b));
    return result;
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) {
    BigInteger result;
    mpz_sub(Access::Get(result), Access::Get(a), Access::Get(b));
    return result;
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    BigInteger result;
    mpz_mul(Access::Get(result), Access::Get(a), Access::Get(b));
    return result;
}

BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    BigInteger result;
    mpz_tdiv_q(Access::Get(result), Access::Get(a), Access::Get(b));
    return result;
}

BigInteger operator-(const BigInteger& a) {
    BigInteger result;
    mpz_neg(Access::Get(result), Access::Get(a));
    return result;
}

std::ostream& operator<<(std::ostream& out, const BigInteger& value) {
    return out << ToDecimalString(value);
}

std::string ToDecimalString(const BigInteger& value) {
    mpz_srcptr v = Access::Get(value);
    std::string text(mpz_sizeinbase(v, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, v);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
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
    // Only digits remain, so GMP cannot refuse the text.
    BigInteger value(text, 10);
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
    mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(mpz_sgn(Access::Get(value)))));
    const std::size_t limbs = mpz_size(Access::Get(value));
    for (std::size_t i = 0; i < limbs; ++i)
        mix(static_cast<std::uint64_t>(mpz_getlimbn(Access::Get(value), i)));
    return static_cast<std::size_t>(hash);
}

std::int32_t ClampToInt32(const BigInteger& value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(mpz_get_si(Access::Get(value)));
}

std::int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace Brevanto::Core
