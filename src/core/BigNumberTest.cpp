#include "core/BigNumber.h"

#include <gtest/gtest.h>

#include <string>

#include "core/BigNumberExtentions.h"
#include "tests/support/LogCapture.h"

namespace Brevanto::Core {
namespace {

using Level = Engine::Log::Level;
using X = BigNumberExtentions;

BigInteger Big(const char* digits) {
    return BigInteger(digits, 10);
}

BigInteger PowerOfTen(unsigned long exponent) {
    return BigInteger::Pow(10, exponent);
}

TEST(BigNumberText, EmptyTextReadsZeroAndFillsTheText) {
    ::Test::LogCapture log;
    BigNumber fromEmpty(std::string(""));
    EXPECT_EQ(fromEmpty.Value(), 0);
    EXPECT_EQ(fromEmpty.stringValue, "0");

    BigNumber defaulted;
    EXPECT_EQ(defaulted.Value(), 0);
    EXPECT_EQ(defaulted.stringValue, "0");
    EXPECT_TRUE(log.Entries().empty());
}

TEST(BigNumberText, UnparsableTextLogsAndReadsZero) {
    ::Test::LogCapture log;
    BigNumber number("12abc");
    EXPECT_EQ(number.Value(), 0);
    EXPECT_EQ(number.stringValue, "0");
    EXPECT_EQ(log.Lines(Level::Error), (std::vector<std::string>{"Cannot parse big int 12abc"}));
}

TEST(BigNumberText, StoredBadTextLogsOnceOnFirstRead) {
    ::Test::LogCapture log;
    BigNumber number;
    number.stringValue = "x1";
    EXPECT_EQ(number.Value(), 0);
    EXPECT_EQ(number.Value(), 0);
    EXPECT_EQ(number.stringValue, "x1");
    EXPECT_EQ(log.Count(Level::Error), 1);
    EXPECT_TRUE(log.Has(Level::Error, "Cannot parse big int x1"));
}

TEST(BigNumberText, ParsesSignsAndLongDigitStrings) {
    EXPECT_EQ(BigNumber("-42").Value(), -42);
    EXPECT_EQ(BigNumber("+7").Value(), 7);
    EXPECT_EQ(BigNumber("123456789012345678901234567890").Value(), Big("123456789012345678901234567890"));
    EXPECT_FALSE(TryParseBigInteger("-"));
    EXPECT_FALSE(TryParseBigInteger("1 2"));
    EXPECT_FALSE(TryParseBigInteger("0x10"));
}

TEST(BigNumberText, SaveWritesTheComputedValueAndLoadReparses) {
    BigNumber number("10");
    BigNumber sum = number + BigInteger(5);
    EXPECT_TRUE(sum.stringValue.empty());  // text follows at the next save
    sum.OnBeforeSerialize();
    EXPECT_EQ(sum.stringValue, "15");
    EXPECT_EQ(number.stringValue, "10");

    BigNumber loaded;
    loaded.stringValue = "12";
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.Value(), 12);

    ::Test::LogCapture log;
    loaded.stringValue = "junk";
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.Value(), 0);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(BigNumberText, SetValueKeepsTextUntilSave) {
    BigNumber number("3");
    number.SetValue(BigInteger(9));
    EXPECT_EQ(number.stringValue, "3");
    EXPECT_EQ(number.Value(), 9);
    number.OnBeforeSerialize();
    EXPECT_EQ(number.stringValue, "9");
}

TEST(BigNumberArithmetic, OperatorsAnswerNewNumbersAndLeaveOperands) {
    const BigNumber a("100");
    const BigNumber b(25);
    EXPECT_EQ((a + b).Value(), 125);
    EXPECT_EQ((a + BigInteger(1)).Value(), 101);
    EXPECT_EQ((a - 150).Value(), -50);
    EXPECT_EQ((a * Big("100000000000000000000")).Value(), Big("10000000000000000000000"));
    EXPECT_EQ((a / 7).Value(), 14);
    EXPECT_EQ((BigNumber(-7) / 2).Value(), -3);  // truncates toward zero
    EXPECT_EQ(a.Value(), 100);
    EXPECT_EQ(b.Value(), 25);
    EXPECT_THROW(a / 0, std::domain_error);
}

TEST(BigNumberArithmetic, ComparisonsUseTheValue) {
    BigNumber saved("500");
    BigNumber computed = BigNumber(250) * 2;  // same value, no text yet
    EXPECT_TRUE(saved == computed);
    EXPECT_TRUE(saved.Equals(computed));
    EXPECT_EQ(saved.GetHashCode(), computed.GetHashCode());
    EXPECT_FALSE(saved != computed);
    EXPECT_TRUE(BigNumber(1) < BigNumber(2));
    EXPECT_TRUE(BigNumber(2) > BigNumber(1));
    EXPECT_TRUE(BigNumber(2) >= BigNumber(2));
    EXPECT_TRUE(BigNumber(-1) <= BigNumber(0));
    EXPECT_TRUE(BigNumber(std::uint32_t{4000000000u}) > BigNumber(2147483647));
    EXPECT_EQ(BigNumber(1234567).ToString(), "1,23M");
}

struct PrettyCase {
    const char* value;
    const char* pretty;
};

TEST(BigNumberFormat, PrettyStringTable) {
    const PrettyCase cases[] = {
        {"0", "0"},
        {"7", "7"},
        {"999", "999"},
        {"1000", "1K"},
        {"1001", "1K"},
        {"1050", "1,05K"},
        {"1234", "1,23K"},
        {"12345", "12,34K"},
        {"123456", "123,45K"},
        {"1234567", "1,23M"},
        {"1000000000000", "1T"},
        {"1000000000000000", "1ab"},
        {"-1234567", "-1,23M"},
    };
    for (const auto& c : cases) {
        // Twice: the second answer comes from the cache.
        EXPECT_EQ(X::ToPrettyString(Big(c.value)), c.pretty) << c.value;
        EXPECT_EQ(X::ToPrettyString(Big(c.value)), c.pretty) << c.value;
    }
}

TEST(BigNumberFormat, FracturedFormsHaveTheirOwnCaches) {
    EXPECT_EQ(X::ToPrettyString(Big("1500")), "1,50K");
    EXPECT_EQ(X::ToFracturedPrettyString(Big("1500")), "1,5K");
    EXPECT_EQ(X::ToFracturedPrettyString(Big("1000")), "1,0K");
    EXPECT_EQ(X::ToFracturedPrettyString(Big("42")), "42");
    EXPECT_EQ(X::ToPrettyFracturedString(Big("1234567")), "1,2M");
    EXPECT_EQ(X::ToPrettyFracturedString(Big("1000")), "1K");
    // A different digit count for a value already cached answers its own text.
    EXPECT_EQ(X::ToPrettyFracturedString(Big("1234567"), 3), "1,234M");
    EXPECT_EQ(X::ToPrettyFracturedString(Big("1234567"), 1), "1,2M");
    EXPECT_EQ(X::ToPrettyFracturedString(Big("1234567"), 9), "1,234M");
}

TEST(BigNumberFormat, GroupSuffixes) {
    const std::pair<int, const char*> cases[] = {{1, ""},   {2, "K"},  {3, "M"},   {4, "B"},  {5, "T"},
                                                 {6, "ab"}, {7, "ac"}, {30, "az"}, {31, "ba"}};
    for (const auto& [groups, suffix] : cases) EXPECT_EQ(X::GetStringModifier(groups), suffix) << groups;
}

struct CompressedCase {
    BigInteger value;
    std::int32_t compressed;
    BigInteger decoded;
};

TEST(BigNumberCompressed, TableOfValues) {
    const CompressedCase cases[] = {
        {42, 42, 42},
        {99, 99, 99},
        {100, 100, 100},
        {999, 999, 999},
        {1000, 1100, 1000},
        {1234, 1123, 1230},
        {1234567, 4123, 1230000},
        {PowerOfTen(12), 10100, PowerOfTen(12)},
        {-5, -5, -5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(X::ToCompressedInt(c.value), c.compressed) << c.value;
        EXPECT_EQ(X::FromCompressedInt(c.compressed), c.decoded) << c.compressed;
        EXPECT_EQ(BigNumber(c.value).ConvertToCompressedInt(), c.compressed);
        EXPECT_EQ(BigNumber::FromCompressedInt(c.compressed), c.decoded);
    }
}

TEST(BigNumberCompressed, SmallValuesRoundTrip) {
    for (int x = 0; x <= 999; ++x) EXPECT_EQ(X::FromCompressedInt(X::ToCompressedInt(x)), x) << x;
}

TEST(BigNumberCompressed, UnfittingFormsAnswerZero) {
    // Magnitude 2993 in front of eight digits is past 32 bits.
    EXPECT_EQ(X::ToCompressedInt(PowerOfTen(3000), 8), 0);
    EXPECT_EQ(X::ToCompressedInt(PowerOfTen(3000), 3), 2998100);
    EXPECT_EQ(X::ToCompressedInt(BigInteger(-1234)), 0);
    // A digit count larger than the value's length must not overflow 32 bits.
    EXPECT_EQ(X::ToCompressedInt(PowerOfTen(12), 20), 0);
    EXPECT_EQ(X::ToCompressedInt(BigInteger(123), 20), 123);
}

TEST(BigNumberScaling, MultiplyDivideAndPow) {
    EXPECT_EQ(X::MultiplyByFloat(5, 0.0f), 0);
    EXPECT_EQ(X::MultiplyByFloat(5, 1.1f), 6);      // under 10: rounded up
    EXPECT_EQ(X::MultiplyByFloat(500, 1.5f), 750);  // under 1000: rounded down
    EXPECT_EQ(X::MultiplyByFloat(999, 0.5f), 499);
    EXPECT_EQ(X::MultiplyByFloat(Big("1000000000000"), 1.5f), Big("1500000000000"));
    EXPECT_EQ(X::MultiplyByDouble(Big("1000000000000"), 0.25), Big("250000000000"));
    EXPECT_EQ(X::DivideByFloat(1000, 0.5f), 2000);
    EXPECT_EQ(X::DivideByFloat(1000, 0.0f), 1000000);  // divisor 0 becomes 1
    EXPECT_THROW(X::MultiplyByDouble(5, 0.5, 0), std::domain_error);
    EXPECT_EQ(X::BigNumberPow(2.0f, 0), 1);
    EXPECT_EQ(X::BigNumberPow(2.0f, 1), 2);
    EXPECT_EQ(X::BigNumberPow(2.0f, 10), 1024);
    // Past 1000 the running value continues in big integers: 2^20 exactly.
    EXPECT_EQ(X::BigNumberPow(2.0f, 20), 1048576);
    EXPECT_EQ(X::DuplicateSymbol('0', 3), "000");
    EXPECT_EQ(X::DuplicateSymbol('0', -1), "");
}

}  // namespace
}  // namespace Brevanto::Core
