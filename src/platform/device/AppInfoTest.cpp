#include "platform/device/AppInfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using Engine::Device::AppInfo;
using Engine::Log::Level;
using LogCapture = ::Test::LogCapture;

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard {
public:
    void Set(const char* name, const char* value) {
        Remember(name);
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }
    ~EnvironmentGuard() {
        for (auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    void Remember(const char* name) {
        for (auto& entry : saved_) {
            if (entry.first == name) return;
        }
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class AppInfoTest : public ::testing::Test {
protected:
    void SetUp() override { AppInfo::Reset(); }
    void TearDown() override { AppInfo::Reset(); }
    EnvironmentGuard env_;
    ::Test::TempDir dir_{"appinfo-test"};
    std::string folder_ = dir_.String();
};

}  // namespace

TEST_F(AppInfoTest, DefaultFolderFollowsTheXdgRules) {
    env_.Set("HOME", "/home/player");
    env_.Set("XDG_DATA_HOME", "/data/home/");
    EXPECT_EQ(AppInfo::DefaultUserDataFolder("com.x.game"), "/data/home/com.x.game");
    env_.Set("XDG_DATA_HOME", "relative/dir");  // not absolute: must be ignored
    EXPECT_EQ(AppInfo::DefaultUserDataFolder("com.x.game"), "/home/player/.local/share/com.x.game");
    env_.Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(AppInfo::DefaultUserDataFolder("com.x.game"), "/home/player/.local/share/com.x.game");
}

TEST_F(AppInfoTest, FolderIsCreatedFollowsThePackageAndCanBeSet) {
    env_.Set("XDG_DATA_HOME", folder_.c_str());
    EXPECT_EQ(AppInfo::PackageId(), "com.brevanto.app");
    EXPECT_EQ(AppInfo::UserDataFolder(), folder_ + "/com.brevanto.app");
    EXPECT_TRUE(fs::is_directory(folder_ + "/com.brevanto.app"));

    unsigned generation = AppInfo::FolderGeneration();
    AppInfo::SetPackageId("com.other.game");
    EXPECT_NE(AppInfo::FolderGeneration(), generation);
    EXPECT_EQ(AppInfo::UserDataFolder(), folder_ + "/com.other.game");
    EXPECT_TRUE(fs::is_directory(folder_ + "/com.other.game"));

    AppInfo::SetUserDataFolder(folder_ + "/flag/given//");
    EXPECT_EQ(AppInfo::UserDataFolder(), folder_ + "/flag/given");
    EXPECT_TRUE(fs::is_directory(folder_ + "/flag/given"));

    AppInfo::SetUserDataFolder("");
    EXPECT_EQ(AppInfo::UserDataFolder(), folder_ + "/com.other.game");
}

TEST_F(AppInfoTest, RelativeFolderIsFixedAgainstTheWorkingDirectoryAtSetTime) {
    fs::path before = fs::current_path();
    fs::current_path(folder_);
    AppInfo::SetUserDataFolder("./data");
    fs::current_path(before);
    EXPECT_EQ(AppInfo::UserDataFolder(), folder_ + "/data");
}

TEST_F(AppInfoTest, UncreatableFolderIsLoggedOnceAndStillAnswered) {
    LogCapture capture;
    AppInfo::SetUserDataFolder("/proc/no-such-place/data");
    EXPECT_EQ(AppInfo::UserDataFolder(), "/proc/no-such-place/data");
    EXPECT_EQ(AppInfo::UserDataFolder(), "/proc/no-such-place/data");
    ASSERT_EQ(capture.Count(Level::Error), 1);
    EXPECT_TRUE(capture.Lines(Level::Error)[0].starts_with(
        "Cannot create the user data folder /proc/no-such-place/data"));
}

TEST_F(AppInfoTest, VersionIsStored) {
    EXPECT_EQ(AppInfo::Version(), "1.0");
    AppInfo::SetVersion("2.3.1");
    EXPECT_EQ(AppInfo::Version(), "2.3.1");
}

namespace {

fs::perms ModeOf(const fs::path& path) {
    return fs::symlink_status(path).permissions() & fs::perms::mask;
}

}  // namespace

TEST_F(AppInfoTest, FolderIsKeptToItsOwner) {
    const fs::path fresh = fs::path(folder_) / "fresh";
    const fs::path loose = fs::path(folder_) / "loose";
    fs::create_directories(loose / "cache");
    for (const fs::path& file : {loose / "prefs.sqlite", loose / "cache" / "sheet.csv"}) {
        std::FILE* out = std::fopen(file.c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fclose(out);
        fs::permissions(file, fs::perms(0644));
    }
    fs::permissions(loose, fs::perms(0755));
    fs::permissions(loose / "cache", fs::perms(0775));

    const struct {
        fs::path folder;
        int warnings;
    } cases[] = {{fresh, 0}, {loose, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.string());
        LogCapture capture;
        AppInfo::SetUserDataFolder(c.folder.string());
        EXPECT_EQ(AppInfo::UserDataFolder(), c.folder.string());
        EXPECT_EQ(ModeOf(c.folder), fs::perms(0700));
        for (const auto& entry : fs::recursive_directory_iterator(c.folder)) {
            EXPECT_EQ(ModeOf(entry.path()) & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
                << entry.path();
        }
        ASSERT_EQ(capture.Count(Level::Warning), c.warnings);
        EXPECT_EQ(capture.Count(Level::Error), 0);
        if (c.warnings > 0) {
            EXPECT_TRUE(capture.HasSubstring(
                "could be read by other users; access is now limited to its owner (4 entries"));
        }
    }
    EXPECT_EQ(ModeOf(loose / "prefs.sqlite"), fs::perms(0600));
    EXPECT_EQ(ModeOf(loose / "cache"), fs::perms(0700));
}
