// Resource links: paths, texts, equality, lazy loading and its caches.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/BehaviourModuleLink.h"
#include "core/CoreTypes.h"
#include "core/Link.h"
#include "core/LinkTo.h"
#include "core/LinkToInterface.h"
#include "core/ModuleConfigLink.h"
#include "core/ModuleManifestLink.h"
#include "core/SceneLink.h"
#include "core/SceneObjectLink.h"
#include "core/TypeNames.h"
#include "platform/assets/Resources.h"
#include "platform/json/Json.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Brevanto::Core::BehaviourModule;
using Brevanto::Core::Link;
using Brevanto::Core::LinkTo;
using Brevanto::Core::LinkToInterface;
using Brevanto::Core::ModuleConfig;
using Brevanto::Core::ModuleConfigLink;
using Brevanto::Core::ModuleManifestLink;
using Brevanto::Core::SceneLink;
using Brevanto::Core::SceneObjectLink;
using Engine::Assets::Resources;

class LinkedConfig : public ModuleConfig {
public:
    ModuleConfigLink next;
    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        ModuleConfig::VisitFields(v);
        v.Field("next", next);
    }
};

class Marker : public Engine::Behaviour {};

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Brevanto::Core::RegisterCoreTypes();
        auto& registry = Engine::Reflect::Registry::Global();
        registry.Register<LinkedConfig>("Brevanto.Tests.LinkedConfig").Base<ModuleConfig>();
        registry.Register<Marker>("Brevanto.Tests.Marker").Base<Engine::Behaviour>();
        Resources::SetRoot(root);
    }
    void TearDown() override { Resources::Clear(); }
    void Write(const std::string& file, const std::string& content) {
        fs::path path = root / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        Resources::Refresh();
    }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    ::Test::TempDir root{"brevanto-links"};
};

TEST_F(LinkTest, PathsAndTexts) {
    Link fresh;
    EXPECT_EQ(fresh.GetPath(), "null");
    EXPECT_TRUE(fresh.IsEmpty());
    EXPECT_FALSE(fresh.HasValue());
    EXPECT_EQ(fresh.ToString(), "null");

    EXPECT_EQ(Link("Configs/Sub\\Item.res").ToString(), "Configs-Sub-Item.res");
    Link boot("Configs/BootConfig.res");
    EXPECT_EQ(boot.ResourcesPath(), "Configs/BootConfig");
    EXPECT_EQ(boot.GetName(), "BootConfig.res");
    EXPECT_EQ(Link("Configs/BootConfig").ResourcesPath(), "Configs/BootConfig");

    // An empty path is a value for a bare link, not for a scene link.
    EXPECT_TRUE(Link("").IsEmpty());
    EXPECT_TRUE(Link("").HasValue());
    EXPECT_FALSE(SceneLink("").HasValue());
    EXPECT_TRUE(SceneLink("Scenes/Level1").HasValue());
}

TEST_F(LinkTest, SceneNamesLoseOnlyTheirLastExtension) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"Scenes/Level1.unity", "Level1"},
        {"Scenes/Level1", "Level1"},
        {"Scenes/My.Level.unity", "My.Level"},
        {"Scenes/Level1.scene.json", "Level1"},
        {"Scenes/My.Level.scene.json", "My.Level"},
        {"Scenes/Level1.json", "Level1"},
        {"Scenes/.scene.json", ".scene"},
        {"Scenes.v2/Level1", "Level1"},
        {"Level1.unity", "Level1"},
    };
    for (const auto& c : cases) EXPECT_EQ(SceneLink(c.path).ToString(), c.name) << c.path;
}

TEST_F(LinkTest, CreatedPathsFollowTheLinkFolder) {
    EXPECT_EQ(Link::Create<ModuleManifestLink>("Sub", "Main").GetPath(), "Configs/Sub/Main");
    EXPECT_EQ(Link::Create<ModuleManifestLink>("", "Main").GetPath(), "Configs/Main");
    EXPECT_EQ(Link::Create<SceneObjectLink>("", "Main").GetPath(), "Main");
    EXPECT_EQ(Link::CreateNull<SceneObjectLink>().GetPath(), "null");
    EXPECT_EQ(Link::GetLinkFolder<ModuleManifestLink>(), "Configs");
    EXPECT_EQ(Link::GetLinkFolder<SceneLink>(), "");
    EXPECT_EQ(Link::AssetToLinkPath("Assets/Resources/Icon.png"), "Resources/Icon.png");
}

TEST_F(LinkTest, EqualityIsEqualityOfPathsNotOfHashes) {
    Link a("Configs/Game");
    Link b("Configs/Game");
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_TRUE(Link::Equal(nullptr, nullptr));
    EXPECT_FALSE(Link::Equal(&a, nullptr));
    EXPECT_FALSE(Link::Equal(nullptr, &a));

    // Two paths whose hashes collide name two different resources.
    Link first("Configs/C579599");
    Link second("Configs/C762382");
    ASSERT_EQ(first.GetHashCode(), second.GetHashCode());
    EXPECT_FALSE(first == second);
    EXPECT_FALSE(Link::Equal(&first, &second));
}

TEST_F(LinkTest, TypedLinkLoadsLazilyAndTriesAgainAfterAMiss) {
    LinkTo<ModuleConfig> link("Configs/Late.json");
    EXPECT_FALSE(link.HasValue());
    EXPECT_EQ(link.Value(), nullptr);
    Write("Configs/Late.json", R"({"$type":"Brevanto.Core.ModuleConfig","enableDebugLog":true})");
    ASSERT_NE(link.Value(), nullptr);
    EXPECT_TRUE(link.Value()->enableDebugLog);
    EXPECT_TRUE(link.HasValue());
    EXPECT_EQ(link.Value(), link.Value());  // cached
    EXPECT_FALSE(LinkTo<ModuleConfig>().HasValue());
}

TEST_F(LinkTest, ReadingNewDataClearsTheCaches) {
    Write("Configs/A.json", R"({"$type":"Brevanto.Core.ModuleConfig","enableDebugLog":false})");
    Write("Configs/B.json", R"({"$type":"Brevanto.Core.ModuleConfig","enableDebugLog":true})");
    LinkedConfig holder;
    Engine::Json::Overwrite(R"({"next":{"Path":"Configs/A"}})", holder);
    ASSERT_NE(holder.next.Value(), nullptr);
    EXPECT_FALSE(holder.next.Value()->enableDebugLog);
    const std::int32_t before = holder.next.GetHashCode();
    Engine::Json::Overwrite(R"({"next":{"Path":"Configs/B"}})", holder);
    EXPECT_TRUE(holder.next.Value()->enableDebugLog);
    EXPECT_NE(holder.next.GetHashCode(), before);
    EXPECT_EQ(holder.next.GetHashCode(), Link("Configs/B").GetHashCode());
    EXPECT_EQ(Engine::Json::ToJson(holder), R"({"enableDebugLog":false,"next":{"Path":"Configs/B"}})");
}

TEST_F(LinkTest, InterfaceLinkFindsTheTemplatesComponent) {
    Write("Templates/WithMarker.prefab.json",
          R"({"name":"Holder","components":[{"$type":"Brevanto.Tests.Marker"}]})");
    Write("Templates/Plain.prefab.json", R"({"name":"Plain"})");
    LinkToInterface<Marker> link("Templates/WithMarker");
    EXPECT_TRUE(link.HasValue());
    ASSERT_NE(link.Value(), nullptr);
    EXPECT_EQ(link.Value()->GameObject()->Name(), "Holder");
    EXPECT_TRUE(link.Value()->GameObject()->IsTemplate());
    EXPECT_FALSE(LinkToInterface<Marker>("Templates/Plain").HasValue());
    EXPECT_EQ(LinkToInterface<Marker>("Templates/Plain").Value(), nullptr);
    EXPECT_FALSE(LinkToInterface<Marker>().HasValue());
}

}  // namespace
