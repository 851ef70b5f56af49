// What the desktop install-referrer client answers: defaults, settings.json, the environment over
// both, and values that cannot be read.

#include "platform/referrer/DesktopReferrerSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace Engine::Referrer {
namespace {

class DesktopReferrerSettingsTest : public ::testing::Test {
protected:
    DesktopReferrerSettingsTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("referrer-settings-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(folder_);
    }
    ~DesktopReferrerSettingsTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    void WriteSettings(const std::string& json) { std::ofstream(folder_ / "settings.json") << json; }
    DesktopReferrerSettings Read() {
        warnings.clear();
        return DesktopReferrerSettings::Read(
            folder_.string(),
            [this](const char* name) -> const char* {
                const auto found = env.find(name);
                return found == env.end() ? nullptr : found->second.c_str();
            },
            {}, warnings);
    }

    std::map<std::string, std::string> env;
    std::vector<std::string> warnings;

private:
    std::filesystem::path folder_;
};

TEST_F(DesktopReferrerSettingsTest, WithoutSettingsTheAnswerIsAnOrganicInstallSoonAfterTheFetch) {
    const DesktopReferrerSettings settings = Read();
    EXPECT_EQ(settings.referrer, "utm_source=google-play&utm_medium=organic");
    EXPECT_TRUE(settings.error.empty());
    EXPECT_FALSE(settings.isException);
    EXPECT_FALSE(settings.noAnswer);
    EXPECT_DOUBLE_EQ(settings.delay, 0.2);
    EXPECT_EQ(settings.clickTime, 0);
    EXPECT_EQ(settings.installTime, 0);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DesktopReferrerSettingsTest, TheEnvironmentWinsOverTheFile) {
    WriteSettings(R"({"referrer":{"referrer":"utm_source=file","error":"","delay":3,"noAnswer":true,)"
                  R"("clickTime":1700000000,"installTime":1700000100}})");
    DesktopReferrerSettings settings = Read();
    EXPECT_EQ(settings.referrer, "utm_source=file");
    EXPECT_DOUBLE_EQ(settings.delay, 3.0);
    EXPECT_TRUE(settings.noAnswer);
    EXPECT_EQ(settings.clickTime, 1700000000);
    EXPECT_EQ(settings.installTime, 1700000100);

    env = {{"BREVANTO_REFERRER", ""},
           {"BREVANTO_REFERRER_ERROR", "SERVICE_UNAVAILABLE"},
           {"BREVANTO_REFERRER_DELAY", "0"},
           {"BREVANTO_REFERRER_NO_ANSWER", "0"},
           {"BREVANTO_REFERRER_CLICK_TIME", "5"}};
    settings = Read();
    EXPECT_EQ(settings.referrer, "");
    EXPECT_EQ(settings.error, "SERVICE_UNAVAILABLE");
    EXPECT_DOUBLE_EQ(settings.delay, 0.0);
    EXPECT_FALSE(settings.noAnswer);
    EXPECT_EQ(settings.clickTime, 5);
    EXPECT_EQ(settings.installTime, 1700000100);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DesktopReferrerSettingsTest, UnreadableValuesKeepTheirDefaultAndAreReported) {
    WriteSettings(R"({"referrer":{"referrer":7,"delay":-1,"noAnswer":"yes","clickTime":1.5}})");
    env = {{"BREVANTO_REFERRER_DELAY", "soon"}, {"BREVANTO_REFERRER_INSTALL_TIME", "-3"}};
    const DesktopReferrerSettings settings = Read();
    EXPECT_EQ(settings.referrer, DesktopReferrerSettings::ORGANIC);
    EXPECT_DOUBLE_EQ(settings.delay, 0.2);
    EXPECT_FALSE(settings.noAnswer);
    EXPECT_EQ(settings.clickTime, 0);
    EXPECT_EQ(settings.installTime, 0);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "settings.json: referrer.referrer must be a text",
                  "settings.json: referrer.noAnswer must be true or false",
                  "settings.json: referrer.delay must be seconds from 0 to 600",
                  "settings.json: referrer.clickTime must be Unix seconds (a whole number, 0 or more)",
                  "BREVANTO_REFERRER_DELAY must be seconds from 0 to 600",
                  "BREVANTO_REFERRER_INSTALL_TIME must be Unix seconds (a whole number, 0 or more)"}));

    WriteSettings(R"({"referrer":"organic"})");
    env.clear();
    Read();
    EXPECT_EQ(warnings, (std::vector<std::string>{"settings.json: referrer must be an object"}));
}

}  // namespace
}  // namespace Engine::Referrer
