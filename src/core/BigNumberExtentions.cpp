#include "core/BigNumberExtentions.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace Brevanto::Core {

namespace {

using TextCache = std::unordered_map<BigInteger, std::string, BigIntegerHash>;

TextCache MakeCache() {
    TextCache cache;
    cache.reserve(100);
    return cache;
}

TextCache& PrettyCache() {
    static TextCache cache = MakeCache();
    return cache;
}
TextCache& FracturedPrettyCache() {
    static TextCache cache = MakeCache();
    return cache;
}
// One cache per digit count: a single value-keyed cache would answer the text made for another
// digit count.
TextCache& PrettyFracturedCache(int symbolsAfterComa) {
    static TextCache caches[3] = {MakeCache(), MakeCache(), MakeCache()};
    return caches[symbolsAfterComa - 1];
}

bool AllZero(std::string_view digits) {
    for (char c : digits) {
        if (c != '0') return false;
    }
    return true;
}

// The grouped form of a digit text of four or more digits: leading group, then up to
// `fraction` digits after a comma, then the suffix. keepZeros keeps a fraction that reads 0.
std::string GroupedForm(const BigInteger& value, int fraction, bool keepZeros) {
    std::string text = ToDecimalString(value);
    std::string sign;
    // Negative values show the sign in front of the form of their magnitude.
    if (!text.empty() && text.front() == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    const int length = static_cast<int>(text.size());
    if (length <= 3) return sign + text;
    const int groups = (length + 2) / 3;
    const int leading = length % 3 == 0 ? 3 : length % 3;
    std::string result = sign + text.substr(0, static_cast<std::size_t>(leading));
    const std::string_view after =
        std::string_view(text).substr(static_cast<std::size_t>(leading), static_cast<std::size_t>(fraction));
    if (keepZeros || !AllZero(after)) {
        result += ',';
        result += after;
    }
    result += BigNumberExtentions::GetStringModifier(groups);
    return result;
}

std::string Cached(TextCache& cache, const BigInteger& value, int fraction, bool keepZeros) {
    auto found = cache.find(value);
    if (found != cache.end()) return found->second;
    std::string text = GroupedForm(value, fraction, keepZeros);
    cache.emplace(value, text);
    return text;
}

bool ShortText(const BigInteger& value) {
    return ToDecimalString(value).size() <= 3;
}

void CheckPrecision(int precision) {
    if (precision == 0) throw std::domain_error("Precision must not be 0");
}

BigInteger DivideTruncating(const BigInteger& dividend, const BigInteger& divisor) {
    return dividend / divisor;
}

}  // namespace

std::string BigNumberExtentions::ToPrettyString(const BigInteger& value) {
    auto& cache = PrettyCache();
    auto found = cache.find(value);
    if (found != cache.end()) return found->second;
    if (ShortText(value)) return ToDecimalString(value);
    return Cached(cache, value, 2, false);
}

std::string BigNumberExtentions::ToPrettyFracturedString(const BigInteger& value, int symbolsAfterComa) {
    // At least three digits follow the leading group, so 1..3 is always in range.
    if (symbolsAfterComa < 1) symbolsAfterComa = 1;
    if (symbolsAfterComa > 3) symbolsAfterComa = 3;
    auto& cache = PrettyFracturedCache(symbolsAfterComa);
    auto found = cache.find(value);
    if (found != cache.end()) return found->second;
    if (ShortText(value)) return ToDecimalString(value);
    return Cached(cache, value, symbolsAfterComa, false);
}

std::string BigNumberExtentions::ToFracturedPrettyString(const BigInteger& value) {
    return Cached(FracturedPrettyCache(), value, 1, true);
}

std::string BigNumberExtentions::GetStringModifier(int numberOfThousands) {
    switch (numberOfThousands) {
        case 2:
            return "K";
        case 3:
            return "M";
        case 4:
            return "B";
        case 5:
            return "T";
        default:
            break;
    }
    if (numberOfThousands < 2) return "";
    const int index = numberOfThousands - 5;
    std::string suffix;
    suffix += static_cast<char>('a' + index / 26);
    suffix += static_cast<char>('a' + index % 26);
    return suffix;
}

std::int32_t BigNumberExtentions::ToCompressedInt(const BigInteger& number, int presicionDigitsCount) {
    const std::string text = ToDecimalString(number);
    const int length = static_cast<int>(text.size());
    if (presicionDigitsCount < 0) presicionDigitsCount = 0;
    if (length < presicionDigitsCount) {
        // A generous digit count can leave a value too large for 32 bits: it does not fit.
        if (!number.FitsInt32()) return 0;
        return ClampToInt32(number);
    }
    const std::string packed = std::to_string(length - presicionDigitsCount) +
                               text.substr(0, static_cast<std::size_t>(presicionDigitsCount));
    std::int32_t result = 0;
    const auto [end, error] = std::from_chars(packed.data(), packed.data() + packed.size(), result);
    if (error != std::errc() || end != packed.data() + packed.size()) return 0;
    return result;
}

BigInteger BigNumberExtentions::FromCompressedInt(std::int32_t comressedInt, int presicionDigitsCount) {
    if (presicionDigitsCount < 1) return BigInteger(comressedInt);
    const BigInteger limit = BigInteger::Pow(10, static_cast<unsigned long>(presicionDigitsCount));
    if (comressedInt < limit) return BigInteger(comressedInt);
    const std::string text = std::to_string(comressedInt);
    const std::size_t split = text.size() - static_cast<std::size_t>(presicionDigitsCount);
    const unsigned long exponent = std::stoul(text.substr(0, split));
    const BigInteger mantissa(text.substr(split), 10);
    return mantissa * BigInteger::Pow(10, exponent);
}

BigInteger BigNumberExtentions::MultiplyByFloat(const BigInteger& bigInt, float value, int precision) {
    if (value == 0.0f) return BigInteger(0);
    if (bigInt < 10) {
        const float product = static_cast<float>(ClampToInt32(bigInt)) * value;
        return BigInteger(TruncateToInt32(std::ceil(product)));
    }
    if (bigInt < 1000) {
        const float product = static_cast<float>(ClampToInt32(bigInt)) * value;
        return BigInteger(TruncateToInt32(std::floor(product)));
    }
    CheckPrecision(precision);
    const std::int32_t k = TruncateToInt32(static_cast<float>(precision) * value);
    return DivideTruncating(bigInt * k, BigInteger(precision));
}

BigInteger BigNumberExtentions::MultiplyByDouble(const BigInteger& bigInt, double value, int precision) {
    if (value == 0.0) return BigInteger(0);
    CheckPrecision(precision);
    const std::int32_t k = TruncateToInt32(static_cast<double>(precision) * value);
    return DivideTruncating(bigInt * k, BigInteger(precision));
}

BigInteger BigNumberExtentions::DivideByFloat(const BigInteger& bigInt, float value, int precision) {
    const float scaled = static_cast<float>(precision) * value;
    BigInteger divisor(1);
    if (std::isinf(scaled)) return BigInteger(0);
    if (!std::isnan(scaled)) {
        divisor = BigInteger(std::trunc(static_cast<double>(scaled)));
        if (divisor == 0) divisor = 1;
    }
    return DivideTruncating(bigInt * precision, divisor);
}

BigInteger BigNumberExtentions::BigNumberPow(float number, std::int64_t power) {
    if (power == 0) return BigInteger(1);
    float running = number;
    for (std::int64_t step = 1; step < power; ++step) {
        if (running > 1000.0f) {
            // Past 1000 single precision loses digits: carry on in big integers.
            BigInteger result(TruncateToInt32(running));
            for (; step < power; ++step) result = MultiplyByFloat(result, number, 1000);
            return result;
        }
        running *= number;
    }
    return BigInteger(TruncateToInt32(running));
}

std::string BigNumberExtentions::DuplicateSymbol(char symbol, int numberOfTimes) {
    if (numberOfTimes <= 0) return "";
    return std::string(static_cast<std::size_t>(numberOfTimes), symbol);
}

}  // namespace Brevanto::Core
