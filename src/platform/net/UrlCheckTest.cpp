#include "platform/net/UrlCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::Net {
namespace {

TEST(UrlCheckTest, AcceptsOnlyAbsoluteHttpUrlsWithAHost) {
    struct Case {
        std::string url;
        const char* error;  // empty = accepted
    };
    const std::vector<Case> cases = {
        {"http://example.com", ""},
        {"HTTPS://example.com:8443/a?b=c#d", ""},
        {"http://user:pw@host/", ""},
        {"http://[::1]:80/", ""},
        {"https://docs.example.com/sheet/pub?output=tsv", ""},
        {"", "Invalid URL: empty"},
        {" http://example.com", "Invalid URL: contains white space or control characters"},
        {"http://exa\tmple.com", "Invalid URL: contains white space or control characters"},
        {std::string("http://a\0b", 10), "Invalid URL: contains white space or control characters"},
        {"example.com/path", "Invalid URL: no scheme"},
        {":foo", "Invalid URL: no scheme"},
        {"1http://x", "Invalid URL: no scheme"},
        {"ht~tp://x", "Invalid URL: no scheme"},
        {"ftp://x/", "Unsupported URL scheme \"ftp\": only http and https are allowed"},
        {"FILE:///etc/passwd", "Unsupported URL scheme \"file\": only http and https are allowed"},
        {"javascript:alert(1)", "Unsupported URL scheme \"javascript\": only http and https are allowed"},
        {"httpss://x", "Unsupported URL scheme \"httpss\": only http and https are allowed"},
        {"http:example.com", "Invalid URL: no host"},
        {"http:///path", "Invalid URL: no host"},
        {"http://:80/", "Invalid URL: no host"},
        {"http://user@/", "Invalid URL: no host"},
        {"http://[]/", "Invalid URL: no host"},
        {"http://[::1/", "Invalid URL: no host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string error = "unchanged";
        const bool ok = CheckHttpUrl(c.url, &error);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(ok) << error;
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(error, c.error);
        }
    }
}

TEST(UrlCheckTest, LongSchemeIsShortenedInTheMessage) {
    std::string error;
    EXPECT_FALSE(CheckHttpUrl(std::string(100, 'a') + "://x", &error));
    EXPECT_EQ(error,
              "Unsupported URL scheme \"" + std::string(32, 'a') + "...\": only http and https are allowed");
}

}  // namespace
}  // namespace Engine::Net
