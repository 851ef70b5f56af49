#include "platform/device/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/device/Application.h"

using Engine::Device::Application;
using Engine::Device::DetectSystemLanguage;
using Engine::Device::LanguageFromLocale;
using Engine::Device::ParseSystemLanguage;
using Engine::Device::SystemLanguage;
using Engine::Device::SystemLanguageName;

TEST(SystemLanguage, NamesAndNumbersMatchTheStoredForm) {
    for (int i = 0; i < Engine::Device::SYSTEM_LANGUAGE_COUNT; ++i) {
        auto language = static_cast<SystemLanguage>(i);
        EXPECT_EQ(ParseSystemLanguage(SystemLanguageName(language)), language) << i;
    }
    EXPECT_STREQ(SystemLanguageName(SystemLanguage::English), "English");
    EXPECT_EQ(ParseSystemLanguage("SerboCroatian"), SystemLanguage::SerboCroatian);
    EXPECT_EQ(ParseSystemLanguage("ChineseTraditional"), static_cast<SystemLanguage>(41));
    EXPECT_EQ(ParseSystemLanguage("Unknown"), static_cast<SystemLanguage>(42));
    EXPECT_EQ(ParseSystemLanguage("english"), std::nullopt);  // names are case-sensitive
    EXPECT_EQ(ParseSystemLanguage(" English"), std::nullopt);
    EXPECT_STREQ(SystemLanguageName(static_cast<SystemLanguage>(99)), "Unknown");
}

TEST(SystemLanguage, LocaleNamesMapToLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"de", SystemLanguage::German},
        {"DE_de", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},
        {"uk_UA.KOI8-U", SystemLanguage::Ukrainian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hr_HR", SystemLanguage::SerboCroatian},
        {"nb_NO", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"in_ID", SystemLanguage::Indonesian},
        {"C", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"xx_YY", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(SystemLanguage, EnvironmentPrecedenceAndOverride) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", SystemLanguage::Russian},
        {"de_DE.UTF-8", "fr_FR", "ru_RU", SystemLanguage::German},
        {"", "fr_FR", "ru_RU", SystemLanguage::French},  // empty counts as not set
        {nullptr, nullptr, nullptr, SystemLanguage::English},
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    }
    for (const Case& c : cases) {
        const char* values[] = {c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) {
                setenv(names[i], values[i], 1);
            } else {
                unsetenv(names[i]);
            }
        }
        EXPECT_EQ(DetectSystemLanguage(), c.expected);
        EXPECT_EQ(Application::Language(), c.expected);
    }
    Application::SetLanguageOverride(SystemLanguage::Japanese);
    EXPECT_EQ(Application::Language(), SystemLanguage::Japanese);
    Application::SetLanguageOverride(std::nullopt);
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) {
            setenv(names[i], saved[i]->c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}
