// The desktop ad network's settings: settings.json, the environment over it, and values that
// cannot be read.

#include "platform/ads/DesktopAdSettings.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace Engine::Ads {
namespace {

class DesktopAdSettingsTest : public ::testing::Test {
protected:
    // Runs the real reader on a temporary folder and a made-up environment. An empty `file` writes
    // nothing, so a settings.json from an earlier call in the same test stays and is read again.
    DesktopAdSettings Read(const std::string& file, std::map<std::string, std::string> env = {}) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before it is read.
        if (!file.empty()) std::ofstream(folder_ / "settings.json", std::ios::trunc) << file;
        // Leaves only this call's warnings to count.
        warnings.clear();
        return DesktopAdSettings::Read(
            folder_.string(),
            [env](const char* name) -> const char* {
                // The pointer returned leads into the lambda's own copy of the map, so it stays
                // valid while the reader uses it.
                auto it = env.find(name);
                return it == env.end() ? nullptr : it->second.c_str();
            },
            DesktopAdSettings{}, warnings);
    }
    std::vector<std::string> warnings;

private:
    ::Test::TempDir dir_{"ads-settings"};
    // Built from dir_, so it must stay declared after it.
    std::filesystem::path folder_ = dir_.Path();
};

TEST_F(DesktopAdSettingsTest, TheFileSetsEachPathAndTheEnvironmentWins) {
    DesktopAdSettings s = Read(R"({"titleId":"x","ads":{"noFill":true,"loadError":"boom","showError":"gone",)"
                               R"("loadDelay":0.25,"adLength":2,"autoplay":"skip"}})");
    EXPECT_TRUE(s.noFill);
    EXPECT_EQ(s.loadError, "boom");
    EXPECT_EQ(s.showError, "gone");
    EXPECT_DOUBLE_EQ(s.loadDelay, 0.25);
    EXPECT_DOUBLE_EQ(s.adLength, 2.0);
    EXPECT_EQ(s.autoplay, Autoplay::Skip);
    EXPECT_TRUE(warnings.empty());

    // The file from the first call is still there, so these four variables compete with its
    // values. "0" has to turn its noFill off, not merely leave it alone.
    s = Read("", {{"BREVANTO_ADS_NO_FILL", "0"},
                  {"BREVANTO_ADS_LOAD_DELAY", "3"},
                  {"BREVANTO_ADS_AUTOPLAY", "off"},
                  {"BREVANTO_ADS_SHOW_ERROR", "env"}});
    EXPECT_FALSE(s.noFill);
    EXPECT_DOUBLE_EQ(s.loadDelay, 3.0);
    EXPECT_EQ(s.autoplay, Autoplay::Off);
    EXPECT_EQ(s.showError, "env");
    EXPECT_EQ(s.loadError, "boom");  // from the file
}

// Each case holds exactly one bad value, so exactly one warning is expected. They cover a number
// below the range and above it, wrong types, leftover characters, a word in the wrong case and a
// section that is an array.
TEST_F(DesktopAdSettingsTest, UnreadableValuesKeepTheirDefaultsWithAWarning) {
    struct Case {
        const char* file;
        std::map<std::string, std::string> env;
    };
    const Case cases[] = {
        {R"({"ads":{"loadDelay":-1}})", {}},
        {R"({"ads":{"adLength":"long"}})", {}},
        {R"({"ads":{"autoplay":"always"}})", {}},
        {R"({"ads":{"noFill":"yes"}})", {}},
        {R"({"ads":[1,2]})", {}},
        {R"({})", {{"BREVANTO_ADS_LOAD_DELAY", "1e9"}}},
        {R"({})", {{"BREVANTO_ADS_AD_LENGTH", "5s"}}},
        {R"({})", {{"BREVANTO_ADS_AUTOPLAY", "Watch"}}},
    };
    const DesktopAdSettings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The environment cases pass "{}" rather than an empty text, so that they replace the bad
        // file of the case before.
        const DesktopAdSettings s = Read(c.file, c.env);
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_DOUBLE_EQ(s.loadDelay, defaults.loadDelay);
        EXPECT_DOUBLE_EQ(s.adLength, defaults.adLength);
        EXPECT_EQ(s.autoplay, defaults.autoplay);
        EXPECT_FALSE(s.noFill);
    }
    // A file that is no JSON object is the app's to report; the network keeps its defaults.
    const DesktopAdSettings broken = Read("{ not json");
    // The list was cleared at the start of that Read, so it is empty only if the broken file
    // itself added nothing.
    EXPECT_TRUE(warnings.empty());
    EXPECT_DOUBLE_EQ(broken.loadDelay, defaults.loadDelay);
}

}  // namespace
}  // namespace Engine::Ads
