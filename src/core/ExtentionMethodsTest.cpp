#include "core/ExtentionMethods.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/FileHelper.h"
#include "core/GeometryHelper.h"
#include "core/IDeepCopy.h"
#include "platform/device/Clipboard.h"

namespace Brevanto::Core {
namespace {

using X = ExtentionMethods;

TEST(ExtentionMethodsPaths, RemoveExtention) {
    const std::pair<const char*, const char*> cases[] = {
        {"Configs/BootConfig.res", "Configs/BootConfig"},
        {"Configs/BootConfig", "Configs/BootConfig"},
        {"archive.tar.gz", "archive.tar"},
        {"Some.dir/file", "Some.dir/file"},
        {"Some.dir\\file", "Some.dir\\file"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(X::RemoveExtention(path), expected) << path;
}

TEST(ExtentionMethodsNumbers, IsValidRemapAndDivide) {
    EXPECT_TRUE(X::IsValid(1.5f));
    EXPECT_FALSE(X::IsValid(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(X::IsValid(-std::numeric_limits<float>::infinity()));
    EXPECT_FLOAT_EQ(X::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_FLOAT_EQ(X::Remap(20, 0.0f, 10.0f, 0.0f, 1.0f), 2.0f);  // not clamped
    EXPECT_FLOAT_EQ(X::DivideFloat(1, 3), 0.333f);
    EXPECT_FLOAT_EQ(X::DivideFloat(-1, 3), -0.333f);
    EXPECT_EQ(X::DivideFloat(1, 0), 0.0f);
    EXPECT_EQ(X::BigPow(1.5f, 100, 2), 225);
    EXPECT_EQ(X::BigPow(2.0f, 3, 0), 3);
    EXPECT_THROW(X::BigPow(2.0f, 3, -1), std::out_of_range);
}

TEST(ExtentionMethodsRandom, ShuffleDrawsOncePerStep) {
    X::SeedRandom(7);
    const std::mt19937 before = X::RandomGenerator();
    std::vector<int> one{1};
    X::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{1});
    EXPECT_TRUE(X::RandomGenerator() == before);  // nothing drawn

    std::array<int, 2> two{1, 2};
    X::Shuffle(two);
    std::mt19937 expected = before;
    std::uniform_int_distribution<std::int64_t>(0, 1)(expected);
    EXPECT_TRUE(X::RandomGenerator() == expected);  // one draw

    X::SeedRandom(42);
    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    X::Shuffle(many);
    X::SeedRandom(42);
    std::vector<int> again{1, 2, 3, 4, 5, 6, 7, 8};
    X::Shuffle(again);
    EXPECT_EQ(many, again);
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ExtentionMethodsRandom, RandomPicksAnElement) {
    X::SeedRandom(3);
    const std::list<std::string> names{"a", "b", "c"};
    for (int i = 0; i < 20; ++i) {
        const std::string picked = X::Random(names);
        EXPECT_TRUE(picked == "a" || picked == "b" || picked == "c");
    }
    EXPECT_THROW(X::Random(std::vector<int>{}), std::out_of_range);
}

TEST(ExtentionMethodsSort, DependenciesComeFirst) {
    std::map<std::string, std::vector<std::string>> graph{{"A", {"B"}}, {"B", {"C"}}, {"C", {}}};
    auto deps = [&](const std::string& item) { return graph[item]; };
    EXPECT_EQ(X::TopologicalSort<std::string>(std::vector<std::string>{"A"}, deps),
              (std::vector<std::string>{"C", "B", "A"}));

    graph = {{"A", {"B"}}, {"B", {"A"}}};
    EXPECT_EQ(X::TopologicalSort<std::string>(std::vector<std::string>{"A", "B"}, deps),
              (std::vector<std::string>{"B", "A"}));
    try {
        X::TopologicalSort<std::string>(std::vector<std::string>{"A"}, deps, true);
        FAIL() << "cycle not reported";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cyclic dependency found");
    }
}

TEST(ExtentionMethodsSort, NullDependenciesAreSkipped) {
    int a = 1, b = 2;
    std::map<const int*, std::vector<const int*>> graph{{&a, {nullptr, &b}}, {&b, {}}};
    auto sorted = X::TopologicalSort<const int*>(std::vector<const int*>{&a},
                                                 [&](const int* item) { return graph[item]; });
    EXPECT_EQ(sorted, (std::vector<const int*>{&b, &a}));
}

struct Copyable : IDeepCopy<Copyable> {
    int value = 0;
    int copies = 0;
    Copyable DeepCopy() const override {
        Copyable copy;
        copy.value = value;
        copy.copies = copies + 1;
        return copy;
    }
};

struct Link {
    int value;
    int Value() const { return value; }
};

TEST(ExtentionMethodsCopy, DeepCopyAndValues) {
    std::vector<Copyable> source(2);
    source[0].value = 5;
    source[1].value = 6;
    auto copy = X::DeepCopy(source);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[0].value, 5);
    EXPECT_EQ(copy[1].copies, 1);

    std::vector<Link> links{{1}, {2}, {3}};
    std::vector<int> values;
    for (int v : X::GetValues(links)) values.push_back(v);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
}

TEST(ExtentionMethodsPlatform, ClipboardColourAngleAndPackagedPath) {
    X::CopyToClipboard("code-123");
    EXPECT_EQ(Engine::Device::Clipboard::Text(), "code-123");
    Engine::Device::Clipboard::Reset();

    const Engine::Color faded = X::SetAlpha(Engine::Color(0.1f, 0.2f, 0.3f, 1.0f), 0.25f);
    EXPECT_EQ(faded, Engine::Color(0.1f, 0.2f, 0.3f, 0.25f));

    using Brevanto::Helpers::GeometryHelper;
    EXPECT_NEAR(GeometryHelper::LookRotation2D({0.0f, 5.0f}, {0.0f, 0.0f}), 0.0f, 1e-4f);
    EXPECT_NEAR(GeometryHelper::LookRotation2D({1.0f, 0.0f}, {0.0f, 0.0f}, 0.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(GeometryHelper::LookRotation2D({-1.0f, 0.0f}, {0.0f, 0.0f}), 90.0f, 1e-3f);

    EXPECT_EQ(FileHelper::GetStreamingAssetsPath("cfg.json", "/data/app/base.apk"),
              "jar:file:///data/app/base.apk/!assets/cfg.json");
    EXPECT_EQ(FileHelper::GetStreamingAssetsPath("/cfg.json", "/d"), "jar:file:///d/!assets/cfg.json");
}

}  // namespace
}  // namespace Brevanto::Core
