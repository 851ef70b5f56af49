#include "platform/device/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/device/Application.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using Engine::Device::UrlOpener;
using Engine::Log::Level;
using LogCapture = ::Test::LogCapture;

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UrlOpener::Reset();
        UrlOpener::SetOpener([this](const std::string& url) {
            opened_.push_back(url);
            return answer_;
        });
    }
    void TearDown() override { UrlOpener::Reset(); }

    std::vector<std::string> opened_;
    bool answer_ = true;
};

}  // namespace

TEST_F(UrlOpenerTest, OnlyWebAndStoreAddressesAreOpened) {
    const std::string allowed[] = {
        "https://example.com/user?id=Sv7x2H5Z%2F&platform=android",
        "http://127.0.0.1:8080/",
        "HTTPS://EXAMPLE.COM",
        "market://details?id=com.brevanto.app",
        "itms-apps://itunes.apple.com/app/id123",
        "https://example.com/a?q=$(id)`id`;id|id",  // legal characters, harmless without a shell
    };
    for (const std::string& url : allowed) {
        EXPECT_TRUE(UrlOpener::IsAllowed(url)) << url;
        EXPECT_TRUE(Engine::Device::Application::OpenUrl(url)) << url;
    }
    EXPECT_EQ(opened_, std::vector<std::string>(std::begin(allowed), std::end(allowed)));

    const std::string refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com",
        "intent://scan#Intent;end",
        "mailto:someone@example.com",
        "https:/example.com",
        "https://",
        "-https://example.com",
        "--help",
        "https://exa mple.com",
        "https://example.com\n--new-window",
        std::string("https://example.com\0x", 21),
        "https://example.com/" + std::string(UrlOpener::MAX_URL_LENGTH, 'a'),
    };
    opened_.clear();
    LogCapture capture;
    for (const std::string& url : refused) {
        EXPECT_FALSE(UrlOpener::IsAllowed(url)) << url;
        EXPECT_FALSE(UrlOpener::Open(url)) << url;
    }
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(capture.Count(Level::Error), static_cast<int>(std::size(refused)));
    EXPECT_EQ(capture.Lines(Level::Error)[1],
              "Refused to open the address \"file:///etc/passwd\": only http, https, market and itms-apps "
              "addresses are opened");
}

TEST_F(UrlOpenerTest, TheOpenersAnswerIsPassedOn) {
    answer_ = false;
    EXPECT_FALSE(UrlOpener::Open("https://example.com"));
    EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(UrlOpenerTest, SpawnHandsTheAddressOverAsOneArgumentWithoutAShell) {
    const ::Test::TempDir dir("opener-test");
    const std::string folder = dir.String();
    const std::string script = folder + "/fake-opener";
    {
        std::ofstream out(script);
        // Records its argument count and first argument; "$1" is quoted, so the recorder itself
        // never evaluates the address.
        out << "#!/bin/sh\nprintf '%s:%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/seen\"\n";
    }
    chmod(script.c_str(), 0700);
    const std::string url =
        "https://example.com/a?b=$(touch${IFS}pwned)&c=`touch${IFS}pwned`;touch${IFS}pwned|x";

    fs::path before = fs::current_path();
    fs::current_path(folder);  // a shell, if one ran the address, would create "pwned" here
    int pid = UrlOpener::Spawn(script, url);
    ASSERT_GT(pid, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    fs::current_path(before);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream seen(folder + "/seen");
    std::stringstream text;
    text << seen.rdbuf();
    EXPECT_EQ(text.str(), "1:" + url);
    EXPECT_FALSE(fs::exists(folder + "/pwned"));
}

TEST_F(UrlOpenerTest, MissingSystemOpenerIsAnError) {
    UrlOpener::SetOpener(nullptr);
    UrlOpener::SetSystemProgram("no-such-opener-program-here");
    LogCapture capture;
    EXPECT_FALSE(UrlOpener::Open("https://example.com"));
    ASSERT_EQ(capture.Count(Level::Error), 1);
    EXPECT_TRUE(capture.Lines(Level::Error)[0].starts_with("Cannot start no-such-opener-program-here"));
}
