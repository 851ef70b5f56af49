#include "platform/net/HeaderParser.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine::Net {
namespace {

Headers Parse(const std::vector<std::string>& lines) {
    HeaderParser parser;
    for (const auto& line : lines) parser.Feed(line);
    return parser.Take();
}

TEST(HeaderParserTest, KeepsTrimmedHeadersOfTheLastResponse) {
    const Headers headers = Parse({
        "HTTP/1.1 302 Found\r\n",
        "Location: /next\r\n",
        "\r\n",
        "HTTP/1.1 200 OK\r\n",
        "Content-Type:  text/plain \r\n",
        "X-Empty:\r\n",
        "Set-Cookie: a=1\r\n",
        "Set-Cookie: b=2\r\n",
        "\r\n",
    });
    const Headers expected = {
        {"Content-Type", "text/plain"}, {"X-Empty", ""}, {"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}};
    EXPECT_EQ(headers, expected);
}

TEST(HeaderParserTest, JoinsFoldedLinesAndSkipsMalformedOnes) {
    const Headers headers = Parse({
        "HTTP/1.1 200 OK\r\n",
        "  orphan continuation\r\n",
        "X-Long: first\r\n",
        "\t second \r\n",
        "no colon here\r\n",
        ": no name\r\n",
        "X-Colon: a:b\n",
    });
    const Headers expected = {{"X-Long", "first second"}, {"X-Colon", "a:b"}};
    EXPECT_EQ(headers, expected);
}

}  // namespace
}  // namespace Engine::Net
