#include "platform/crypto/UrlEncoding.h"

#include <gtest/gtest.h>

#include "platform/crypto/CryptoError.h"

using Engine::Crypto::CryptoError;
using Engine::Crypto::UrlEncoding;

TEST(UrlEncoding, FormAndPercentStylesDiffer) {
    struct Case {
        std::string text;
        std::string form;
        std::string percent;
    };
    // Percent column: python3 urllib.parse.quote(t, safe='~'). Form column: urllib.parse.quote_plus(t,
    // safe='*'), except that '~' is escaped, as browsers' form encoding does.
    const Case cases[] = {
        {"", "", ""},
        {"abcXYZ019", "abcXYZ019", "abcXYZ019"},
        {"a b", "a+b", "a%20b"},
        {"+/=", "%2B%2F%3D", "%2B%2F%3D"},
        {"-._~*", "-._%7E*", "-._~%2A"},
        {"&?#%", "%26%3F%23%25", "%26%3F%23%25"},
        {"\xC3\xA9\xE2\x82\xAC", "%C3%A9%E2%82%AC", "%C3%A9%E2%82%AC"},
        {std::string("\0\n", 2), "%00%0A", "%00%0A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlEncoding::FormEncode(c.text), c.form);
        EXPECT_EQ(UrlEncoding::PercentEncode(c.text), c.percent);
        EXPECT_EQ(UrlEncoding::FormDecode(c.form), c.text);
        EXPECT_EQ(UrlEncoding::PercentDecode(c.percent), c.text);
    }
}

TEST(UrlEncoding, DecodersTreatPlusDifferentlyAndAcceptLowerCaseHex) {
    EXPECT_EQ(UrlEncoding::FormDecode("a+b%2b"), "a b+");
    EXPECT_EQ(UrlEncoding::PercentDecode("a+b%2b"), "a+b+");
    EXPECT_EQ(UrlEncoding::FormDecode("%e2%82%ac"), "\xE2\x82\xAC");
}

TEST(UrlEncoding, MalformedEscapesAreAClearError) {
    for (std::string bad : {"%", "abc%", "%4", "%G0", "%0g", "a%%20"}) {
        EXPECT_THROW(UrlEncoding::FormDecode(bad), CryptoError) << bad;
        EXPECT_THROW(UrlEncoding::PercentDecode(bad), CryptoError) << bad;
        EXPECT_FALSE(UrlEncoding::TryFormDecode(bad).has_value()) << bad;
        EXPECT_FALSE(UrlEncoding::TryPercentDecode(bad).has_value()) << bad;
    }
    try {
        UrlEncoding::FormDecode("ab%4");
        ADD_FAILURE();
    } catch (const CryptoError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "form URL decode: '%' at position 2 is not followed by two hex digits");
    }
}
