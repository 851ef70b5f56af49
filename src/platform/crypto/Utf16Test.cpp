#include "platform/crypto/Utf16.h"

#include <gtest/gtest.h>

using Engine::Crypto::Bytes;
using Engine::Crypto::Utf16;

TEST(Utf16, ValidTextConvertsBothWays) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"\xC3\xA9", u"\u00E9"},              // 2-byte form
        {"\xE2\x82\xAC", u"\u20AC"},          // 3-byte form
        {"\xEF\xBF\xBF", u"\uFFFF"},          // last BMP code point
        {"\xF0\x9F\x8E\xAF", u"\U0001F3AF"},  // surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},  // highest code point
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.utf16);
        EXPECT_EQ(Utf16::ToUtf8(c.utf16), c.utf8);
        EXPECT_EQ(Utf16::Length(c.utf8), c.utf16.size());
        EXPECT_TRUE(Utf16::IsValidUtf8(c.utf8));
    }
}

TEST(Utf16, InvalidUtf8BecomesOneReplacementPerMaximalSubpart) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"lone continuation", "a\x80z", u"a\uFFFDz"},
        {"invalid lead bytes", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"overlong 2-byte slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong 3-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"truncated 3-byte then ASCII", "\xE2\x82z", u"\uFFFDz"},
        {"truncated 4-byte at end", "\xF0\x9F\x8E", u"\uFFFD"},
        {"new lead interrupts", "\xE2\xC3\xA9", u"\uFFFD\u00E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.utf16);
        EXPECT_EQ(Utf16::Length(c.utf8), c.utf16.size());
        EXPECT_FALSE(Utf16::IsValidUtf8(c.utf8));
    }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacements) {
    const char* fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(Utf16::ToUtf8(std::u16string{u'a', char16_t(0xD83C), u'b'}), std::string("a") + fffd + "b");
    EXPECT_EQ(Utf16::ToUtf8(std::u16string{char16_t(0xDF2F), char16_t(0xD83C)}), std::string(fffd) + fffd);
    EXPECT_EQ(Utf16::ToUtf8(std::u16string{char16_t(0xD83C)}), fffd);
}

TEST(Utf16, LittleEndianBytesWithoutByteOrderMark) {
    Bytes bytes = Utf16::ToLittleEndianBytes("A\xE2\x82\xAC\xF0\x9F\x8E\xAF");
    EXPECT_EQ(bytes, (Bytes{0x41, 0x00, 0xAC, 0x20, 0x3C, 0xD8, 0xAF, 0xDF}));
    EXPECT_EQ(Utf16::FromLittleEndianBytes(bytes), "A\xE2\x82\xAC\xF0\x9F\x8E\xAF");
    EXPECT_EQ(Utf16::FromLittleEndianBytes(Bytes{0x41, 0x00, 0x42}), "A\xEF\xBF\xBD");
}
