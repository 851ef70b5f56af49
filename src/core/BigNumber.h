#pragma once
// An integer that may outgrow 64 bits (leaderboard scores). It keeps its decimal text for
// saving and its parsed value for arithmetic; the parse happens once, on first use. Saving
// writes the text back from the value (OnBeforeSerialize), so arithmetic never formats text.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/BigInteger.h"

#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::Core {

class BigNumber {
public:
    // The only saved field: decimal text, optional minus sign, no separators. Reading Value may
    // fill it ("0" for an empty number), hence mutable.
    mutable std::string stringValue;

    BigNumber() = default;
    // Empty text counts as "0"; unparsable text logs "Cannot parse big int <text>" and gives 0.
    BigNumber(std::string_view text);
    BigNumber(const std::string& text) : BigNumber(std::string_view(text)) {}
    BigNumber(const char* text) : BigNumber(std::string_view(text ? text : "")) {}
    BigNumber(const BigInteger& value);
    BigNumber(std::int32_t value);
    BigNumber(std::uint32_t value);

    // The parsed value; parses the stored text on first read.
    const BigInteger& Value() const;
    // Leaves the text alone: it is brought up to date at the next save.
    void SetValue(const BigInteger& value);

    void OnBeforeSerialize();
    void OnAfterDeserialize();

    bool Equals(const BigNumber& other) const;
    std::int32_t GetHashCode() const;
    // The short display form ("1,23M").
    std::string ToString() const;

    static BigInteger FromCompressedInt(std::int32_t comressedInt, int presicionDigitsCount = 3);
    std::int32_t ConvertToCompressedInt(int presicionDigitsCount = 3) const;

    // The visitor does not say whether it saves or loads, so both callbacks run: the text is
    // brought up to date before it is written, and the value follows whatever was read.
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
        OnBeforeSerialize();
        visitor.Field("stringValue", stringValue);
        OnAfterDeserialize();
    }

    friend BigNumber operator+(const BigNumber& a, const BigInteger& b) {
        return BigNumber(BigInteger(a.Value() + b));
    }
    friend BigNumber operator+(const BigNumber& a, const BigNumber& b) {
        return BigNumber(BigInteger(a.Value() + b.Value()));
    }
    friend BigNumber operator-(const BigNumber& a, const BigInteger& b) {
        return BigNumber(BigInteger(a.Value() - b));
    }
    friend BigNumber operator*(const BigNumber& a, const BigInteger& b) {
        return BigNumber(BigInteger(a.Value() * b));
    }
    // Truncates toward zero; a zero divisor throws std::domain_error.
    friend BigNumber operator/(const BigNumber& a, const BigInteger& b) { return Divide(a, b); }

    // Plain integers pick these instead of being ambiguous between BigNumber and BigInteger.
    template <std::integral I>
    friend BigNumber operator+(const BigNumber& a, I b) {
        return a + BigInteger(b);
    }
    template <std::integral I>
    friend BigNumber operator-(const BigNumber& a, I b) {
        return a - BigInteger(b);
    }
    template <std::integral I>
    friend BigNumber operator*(const BigNumber& a, I b) {
        return a * BigInteger(b);
    }
    template <std::integral I>
    friend BigNumber operator/(const BigNumber& a, I b) {
        return a / BigInteger(b);
    }

    friend bool operator==(const BigNumber& a, const BigNumber& b) { return a.Value() == b.Value(); }
    friend bool operator!=(const BigNumber& a, const BigNumber& b) { return a.Value() != b.Value(); }
    friend bool operator<(const BigNumber& a, const BigNumber& b) { return a.Value() < b.Value(); }
    friend bool operator>(const BigNumber& a, const BigNumber& b) { return a.Value() > b.Value(); }
    friend bool operator<=(const BigNumber& a, const BigNumber& b) { return a.Value() <= b.Value(); }
    friend bool operator>=(const BigNumber& a, const BigNumber& b) { return a.Value() >= b.Value(); }

private:
    static BigNumber Divide(const BigNumber& a, const BigInteger& b);

    mutable std::optional<BigInteger> bigValue_;
};

}  // namespace Brevanto::Core

template <>
struct std::hash<Brevanto::Core::BigNumber> {
    std::size_t operator()(const Brevanto::Core::BigNumber& number) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(number.GetHashCode()));
    }
};
