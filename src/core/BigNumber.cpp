#include "core/BigNumber.h"

#include <stdexcept>

#include "core/BigNumberExtentions.h"
#include "platform/log/Log.h"

namespace Brevanto::Core {

namespace {
void LogParseError(std::string_view text) {
    Engine::Log::Error("Cannot parse big int " + std::string(text));
}
}  // namespace

BigNumber::BigNumber(std::string_view text) {
    if (text.empty()) text = "0";
    if (auto parsed = TryParseBigInteger(text)) {
        stringValue = std::string(text);
        bigValue_ = std::move(*parsed);
    } else {
        LogParseError(text);
        stringValue.assign(1, '0');  // not = "0": GCC 12 at -O3 warns falsely (-Wrestrict) on it
        bigValue_ = BigInteger(0);
    }
}

BigNumber::BigNumber(const BigInteger& value) : bigValue_(value) {}
BigNumber::BigNumber(std::int32_t value) : bigValue_(BigInteger(static_cast<long>(value))) {}
BigNumber::BigNumber(std::uint32_t value) : bigValue_(BigInteger(static_cast<unsigned long>(value))) {}

const BigInteger& BigNumber::Value() const {
    if (bigValue_) return *bigValue_;
    if (stringValue.empty()) {
        bigValue_ = BigInteger(0);
        stringValue.assign(1, '0');  // not = "0": GCC 12 at -O3 warns falsely (-Wrestrict) on it
    } else if (auto parsed = TryParseBigInteger(stringValue)) {
        bigValue_ = std::move(*parsed);
    } else {
        // Keeping the 0 means the error is written once per number.
        LogParseError(stringValue);
        bigValue_ = BigInteger(0);
    }
    return *bigValue_;
}

void BigNumber::SetValue(const BigInteger& value) {
    if (bigValue_ && *bigValue_ == value) return;
    bigValue_ = value;
}

void BigNumber::OnBeforeSerialize() {
    if (bigValue_) stringValue = ToDecimalString(*bigValue_);
}

void BigNumber::OnAfterDeserialize() {
    auto parsed = TryParseBigInteger(stringValue);
    bigValue_ = parsed ? std::move(*parsed) : BigInteger(0);
}

bool BigNumber::Equals(const BigNumber& other) const {
    return Value() == other.Value();
}

std::int32_t BigNumber::GetHashCode() const {
    const auto hash = static_cast<std::uint32_t>(HashBigInteger(Value()));
    return static_cast<std::int32_t>(hash + 1101458105u);
}

std::string BigNumber::ToString() const {
    return BigNumberExtentions::ToPrettyString(Value());
}

BigInteger BigNumber::FromCompressedInt(std::int32_t comressedInt, int presicionDigitsCount) {
    return BigNumberExtentions::FromCompressedInt(comressedInt, presicionDigitsCount);
}

std::int32_t BigNumber::ConvertToCompressedInt(int presicionDigitsCount) const {
    return BigNumberExtentions::ToCompressedInt(Value(), presicionDigitsCount);
}

BigNumber BigNumber::Divide(const BigNumber& a, const BigInteger& b) {
    if (b == 0) throw std::domain_error("BigNumber division by zero");
    return BigNumber(a.Value() / b);
}

}  // namespace Brevanto::Core
