#include "platform/json/JsonParse.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/json/JsonError.h"

namespace {

using Engine::Json::MAX_DEPTH;

// `depth` arrays inside one another, alternately arrays and objects when `mixed`.
std::string Nested(int depth, bool mixed = false) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        const bool object = mixed && i % 2 == 1;
        open += object ? R"({"k":)" : "[";
        close.insert(0, object ? "}" : "]");
    }
    return open + "1" + close;
}

struct DepthCase {
    int depth;
    bool mixed;
    bool accepted;
};

class NestingDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(NestingDepthTest, EveryParseRefusesTextNestedPastTheLimit) {
    const DepthCase c = GetParam();
    const std::string text = Nested(c.depth, c.mixed);
    std::string why;
    EXPECT_EQ(Engine::Json::TryParse(text, &why).is_discarded(), !c.accepted) << c.depth;
    EXPECT_EQ(Engine::Json::TryParseOrdered(text).is_discarded(), !c.accepted) << c.depth;
    if (c.accepted) {
        EXPECT_NO_THROW(Engine::Json::ParseLimited(text));
        EXPECT_NO_THROW(Engine::Json::Parse(text));
    } else {
        EXPECT_EQ(why, Engine::Json::TooDeepMessage());
        EXPECT_THROW(Engine::Json::ParseLimitedOrdered(text), Engine::Json::JsonError);
        try {
            Engine::Json::Parse(text);
            ADD_FAILURE() << "accepted " << c.depth;
        } catch (const Engine::Json::JsonError& e) {
            EXPECT_EQ(std::string(e.what()), Engine::Json::TooDeepMessage());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, NestingDepthTest,
                         ::testing::Values(DepthCase{1, false, true}, DepthCase{MAX_DEPTH - 1, true, true},
                                           DepthCase{MAX_DEPTH, false, true},
                                           DepthCase{MAX_DEPTH, true, true},
                                           DepthCase{MAX_DEPTH + 1, false, false},
                                           DepthCase{MAX_DEPTH + 1, true, false},
                                           DepthCase{70000, true, false}, DepthCase{200000, false, false}));

TEST(NestingScanTest, BracketsInsideStringsDoNotCount) {
    const std::string brackets(1000, '[');
    const std::string text = R"({"a": ")" + brackets + R"(", "b": "\"[[[[", "c": [1]})";
    EXPECT_FALSE(Engine::Json::NestsDeeperThan(text, 2));
    EXPECT_TRUE(Engine::Json::NestsDeeperThan(text, 1));
    EXPECT_EQ(Engine::Json::ParseLimited(text)["a"], brackets);
}

TEST(NestingScanTest, MalformedTextIsStillRefusedAsNotJson) {
    std::string why;
    EXPECT_TRUE(Engine::Json::TryParse("[1,", &why).is_discarded());
    EXPECT_EQ(why, "not valid JSON");
    EXPECT_THROW(Engine::Json::ParseLimited("{\"a\":}"), Engine::Json::JsonError);
    // Closing brackets first cannot buy extra depth later.
    EXPECT_TRUE(Engine::Json::NestsDeeperThan(std::string(10, ']') + std::string(MAX_DEPTH + 1, '[')));
}

}  // namespace

namespace {

// The player's settings file: one section read with the nesting cap, whatever else the file holds.
TEST(SettingsSectionTest, ASectionIsReadOnlyFromAWellFormedFile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("settings-section-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto write = [&](const std::string& text) { std::ofstream(folder / "settings.json") << text; };
    std::vector<std::string> warnings;

    write(R"({"ads": {"noFill": true}, "other": 1})");
    EXPECT_EQ(Engine::Json::SettingsSection(folder.string(), "ads", warnings),
              (nlohmann::json{{"noFill", true}}));
    EXPECT_TRUE(Engine::Json::SettingsSection(folder.string(), "referrer", warnings).is_null());
    EXPECT_TRUE(warnings.empty());

    write(R"({"ads": 3})");
    EXPECT_TRUE(Engine::Json::SettingsSection(folder.string(), "ads", warnings).is_null());
    EXPECT_EQ(warnings, (std::vector<std::string>{"settings.json: ads must be an object"}));

    warnings.clear();
    write(R"({"ads": {"deep": )" + std::string(1000, '[') + std::string(1000, ']') + "}}");
    EXPECT_TRUE(Engine::Json::SettingsSection(folder.string(), "ads", warnings).is_null());
    write("not json");
    EXPECT_TRUE(Engine::Json::SettingsSection(folder.string(), "ads", warnings).is_null());
    EXPECT_TRUE(Engine::Json::SettingsSection("", "ads", warnings).is_null());
    EXPECT_TRUE(warnings.empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
