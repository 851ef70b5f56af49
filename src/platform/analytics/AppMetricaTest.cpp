// The desktop AppMetrica event log: the line of one event, the data folder it follows, and
// names or folders that cannot be written as they are.

#include "platform/analytics/AppMetrica.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/device/AppInfo.h"
#include "tests/support/LogCapture.h"

namespace Engine::Analytics {
namespace {

using std::chrono::milliseconds;
using std::chrono::system_clock;

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AppMetricaTest : public ::testing::Test {
protected:
    AppMetricaTest()
        : root_(std::filesystem::temp_directory_path() /
                ("appmetrica-" + std::to_string(std::random_device{}()))),
          previous_(Device::AppInfo::UserDataFolder()) {
        std::filesystem::create_directories(root_ / "a");
        std::filesystem::create_directories(root_ / "b");
    }
    ~AppMetricaTest() override {
        Device::AppInfo::SetUserDataFolder(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::filesystem::path root_;
    std::string previous_;
};

TEST_F(AppMetricaTest, AnEventIsOneLineWithItsUtcTimeToTheMillisecond) {
    const auto time = system_clock::time_point(milliseconds(1767033459007));  // 2025-12-29T18:37:39.007Z
    EXPECT_EQ(DesktopAppMetrica::FormatLine(time, "rewarded_ad_success"),
              R"({"time":"2025-12-29T18:37:39.007Z","event":"rewarded_ad_success"})");
    // Bytes that are no UTF-8 are replaced; quotes and line breaks are escaped, so one event
    // stays one line.
    EXPECT_EQ(DesktopAppMetrica::FormatLine(time, "a\"b\n\xff"),
              "{\"time\":\"2025-12-29T18:37:39.007Z\",\"event\":\"a\\\"b\\n\xef\xbf\xbd\"}");
}

TEST_F(AppMetricaTest, TheLogFollowsTheDataFolderAndAppendsAcrossInstances) {
    Device::AppInfo::SetUserDataFolder((root_ / "a").string());
    {
        DesktopAppMetrica metrica;
        metrica.ReportEvent("interstitial_watched");
        Device::AppInfo::SetUserDataFolder((root_ / "b").string());
        metrica.ReportEvent("rewarded_ad_success");
    }
    DesktopAppMetrica later;
    later.ReportEvent("interstitial_watched");
    const auto a = Lines(root_ / "a" / DesktopAppMetrica::FILE_NAME);
    const auto b = Lines(root_ / "b" / DesktopAppMetrica::FILE_NAME);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NE(a[0].find(R"("event":"interstitial_watched")"), std::string::npos);
    EXPECT_NE(b[0].find(R"("event":"rewarded_ad_success")"), std::string::npos);
    EXPECT_NE(b[1].find(R"("event":"interstitial_watched")"), std::string::npos);
}

TEST_F(AppMetricaTest, AnUnwritableLogIsReportedOnceAndNeverThrows) {
    ::Test::LogCapture log;
    DesktopAppMetrica metrica((root_ / "missing" / "folder" / "events.jsonl").string());
    EXPECT_NO_THROW(metrica.ReportEvent("one"));
    EXPECT_NO_THROW(metrica.ReportEvent("two"));
    EXPECT_EQ(log.Lines(Log::Level::Warning),
              (std::vector<std::string>{"AppMetrica: cannot write the event log " +
                                        (root_ / "missing" / "folder" / "events.jsonl").string()}));
    EXPECT_EQ(log.Lines(Log::Level::Message),
              (std::vector<std::string>{"AppMetrica event: one", "AppMetrica event: two"}));
}

}  // namespace
}  // namespace Engine::Analytics
