#include "platform/playfab/Settings.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Engine::PlayFab {
namespace {

TEST(Settings, BaseUrlDefaultsToTheTitlesHost) {
    Settings s;
    s.titleId = "A1B2";
    EXPECT_EQ(s.EffectiveBaseUrl(), "https://A1B2.playfabapi.com");

    s.baseUrl = "http://127.0.0.1:4321/";
    EXPECT_EQ(s.EffectiveBaseUrl(), "http://127.0.0.1:4321");
}

TEST(Settings, TitleIdsThatWouldChangeTheHostAreRefused) {
    std::string why;
    for (const char* id : {"", "evil.example.com/x", "a b", "ab#", "x@y"}) {
        Settings s;
        s.titleId = id;
        EXPECT_EQ(s.EffectiveBaseUrl(&why), "") << id;
        EXPECT_FALSE(why.empty()) << id;
    }
}

struct UrlCase {
    const char* url;
    bool allowed;
};

void PrintTo(const UrlCase& c, std::ostream* out) {
    *out << c.url;
}

class SettingsBaseUrl : public testing::TestWithParam<UrlCase> {};

TEST_P(SettingsBaseUrl, PlainHttpOnlyReachesLoopback) {
    std::string why;
    EXPECT_EQ(Settings::IsAllowedBaseUrl(GetParam().url, &why), GetParam().allowed)
        << GetParam().url << " " << why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsBaseUrl,
    testing::Values(UrlCase{"https://title.example.com", true}, UrlCase{"https://10.0.0.5:8443/base", true},
                    UrlCase{"http://127.0.0.1:8080", true}, UrlCase{"http://localhost", true},
                    UrlCase{"http://[::1]:99/", true}, UrlCase{"http://127.1.2.3", true},
                    UrlCase{"http://example.com", false}, UrlCase{"http://127.0.0.1.evil.com", false},
                    UrlCase{"http://localhost.evil.com", false}, UrlCase{"http://evil.com@127.0.0.1", false},
                    UrlCase{"http://127.0.0.1@evil.com", false}, UrlCase{"ftp://127.0.0.1", false},
                    UrlCase{"https://", false}, UrlCase{"https://a b", false},
                    UrlCase{"127.0.0.1:80", false}));

}  // namespace
}  // namespace Engine::PlayFab
