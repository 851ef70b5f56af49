#include "services/resources/ResourcesManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"
#include "promise/Promise.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace Brevanto::ResourcesManager {
namespace {

using Engine::Assets::TextAsset;

class ResourcesManagerTest : public ::testing::Test {
protected:
    ResourcesManagerTest() {
        Write("Texts/b.txt", "bee");
        Write("Texts/a.txt", "ay");
        Write("Texts/More/c.txt", "sea");
        Write("Other/d.txt", "dee");
        previousRoot = Engine::Assets::Resources::Root();
        Engine::Assets::Resources::SetRoot(root);
    }
    ~ResourcesManagerTest() override { Engine::Assets::Resources::SetRoot(previousRoot); }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    static std::vector<std::string> Texts(const std::vector<std::shared_ptr<TextAsset>>& assets) {
        std::vector<std::string> texts;
        for (const auto& asset : assets) texts.push_back(asset->Text());
        return texts;
    }

    ::Test::TempDir dir{"resources-test"};
    std::filesystem::path root = dir.Path();
    std::filesystem::path previousRoot;
    ::Test::LogCapture log;
    ResourcesManager resources;
};

TEST_F(ResourcesManagerTest, LoadsByPathWithoutExtension) {
    ASSERT_NE(resources.Load<TextAsset>("Texts/a"), nullptr);
    EXPECT_EQ(resources.Load<TextAsset>("Texts/a")->Text(), "ay");
    EXPECT_NE(resources.Load("Other/d"), nullptr);
    EXPECT_EQ(resources.Load<TextAsset>("Texts/missing"), nullptr);
    EXPECT_TRUE(resources.Exists<TextAsset>("Texts/b"));
    EXPECT_FALSE(resources.Exists<TextAsset>("Texts/missing"));
    EXPECT_FALSE(resources.Exists<TextAsset>("../outside"));
}

TEST_F(ResourcesManagerTest, LoadAllEmptiesTheListFirstAndKeepsThePlatformsOrder) {
    std::vector<std::shared_ptr<TextAsset>> values;
    resources.LoadAll<TextAsset>("Texts", values);
    resources.LoadAll<TextAsset>("Texts", values);
    // Sorted by resource path: "Texts/More/c" comes before "Texts/a".
    EXPECT_EQ(Texts(values), (std::vector<std::string>{"sea", "ay", "bee"}));
    resources.LoadAll<TextAsset>("Nothing", values);
    EXPECT_TRUE(values.empty());

    std::vector<std::shared_ptr<Engine::Assets::Asset>> assets{nullptr};
    resources.LoadAllAssets<TextAsset>("Other", assets);
    EXPECT_EQ(assets.size(), 1u);
}

TEST_F(ResourcesManagerTest, AsyncFormsResolveAtOnceAlsoWithNothing) {
    auto missing = resources.LoadAsync<TextAsset>("Texts/missing");
    ASSERT_EQ(missing->CurrentState(), Promises::PromiseState::Resolved);
    bool sawNull = false;
    missing->Done([&](const std::shared_ptr<TextAsset>& asset) { sawNull = asset == nullptr; });
    EXPECT_TRUE(sawNull);

    auto none = resources.LoadAllAsync<TextAsset>("Nothing");
    std::size_t count = 99;
    none->Done([&](const std::vector<std::shared_ptr<TextAsset>>& all) { count = all.size(); });
    EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace Brevanto::ResourcesManager
