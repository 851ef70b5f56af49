// Batches of files (a LoadAll, the assets one configuration names) are read and decoded on worker
// threads: what they load and log must be what loading them one by one on the calling thread does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetTypes.h"
#include "platform/assets/Resources.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/reflect/Registry.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Engine::Assets::Asset;
using Engine::Assets::PrefabAsset;
using Engine::Assets::Resources;
using Engine::Assets::ScriptableAsset;
using Engine::Assets::TextAsset;
using Engine::Assets::Texture2D;
using Engine::Log::Level;

struct Entry {
    std::shared_ptr<Texture2D> picture;
    std::string label;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("picture", picture);
        v.Field("label", label);
    }
};

class IconSet : public ScriptableAsset {
public:
    std::vector<Entry> entries;
    std::shared_ptr<Texture2D> badge;
    std::string caption;  // not an asset, even where it reads like one
    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        v.Field("entries", entries);
        v.Field("badge", badge);
        v.Field("caption", caption);
    }
};

std::string Png(int width, int height, int seed) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7 + seed * 31);
    return Test::EncodePng(width, height, pixels);
}

// A picture whose compressed data is damaged: its chunk checksum no longer fits.
std::string DamagedPng() {
    std::string png = Png(16, 16, 9);
    png[png.size() / 2] = static_cast<char>(png[png.size() / 2] ^ 0x5a);
    return png;
}

// What one load gave: the pictures' sizes and pixels (empty for none) and every log line.
struct Outcome {
    std::vector<std::string> assets;
    std::vector<::Test::LogCapture::Entry> log;
    bool operator==(const Outcome&) const = default;
};

std::string Describe(const std::shared_ptr<Texture2D>& picture) {
    if (picture == nullptr) return "none";
    const auto& pixels = picture->Pixels();
    return picture->Path() + " " + std::to_string(picture->Width()) + "x" +
           std::to_string(picture->Height()) + " " + std::string(pixels.begin(), pixels.end());
}

class BatchLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reflect::RegisterEngineTypes();
        Engine::Assets::RegisterAssetTypes();
        Engine::Reflect::Registry::Global()
            .Register<IconSet>("Brevanto.Tests.IconSet")
            .Base<ScriptableAsset>();
        Resources::SetRoot(root);
        Write("Icons/a.png", Png(4, 3, 1));
        Write("Icons/b.png", Png(7, 5, 2));
        Write("Icons/c.png", Png(1, 1, 3));
        Write("Icons/damaged.png", DamagedPng());
        Write("Icons/cut.png", Png(9, 9, 4).substr(0, 60));
        Write("Icons/text.png", "not a picture");
        Write("Icons/d.png", Png(32, 2, 5));
        Write("Icons/d.json", R"({"$type":"Brevanto.Tests.IconSet"})");  // same path, other kind
    }
    void TearDown() override {
        Resources::Clear();
        Resources::SetLoadThreads(-1);
    }
    void Write(const std::string& file, const std::string& content) {
        fs::path path = root / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        Resources::Refresh();
    }
    // What `load` answers and logs with `threads` load threads.
    template <class Load>
    static Outcome RunWith(int threads, Load load) {
        Resources::SetLoadThreads(threads);
        Outcome outcome;
        ::Test::LogCapture log;
        outcome.assets = load();
        outcome.log = log.Entries();
        return outcome;
    }
    // Runs `load` on one thread and on several, from an empty cache each time.
    template <class Load>
    void ExpectSameOnEveryThreadCount(Load load, const Outcome& expected) {
        for (int threads : {0, 1, 3, 8}) {
            Resources::Clear();
            const Outcome outcome = RunWith(threads, load);
            EXPECT_EQ(outcome.assets, expected.assets) << threads << " threads";
            EXPECT_EQ(outcome.log, expected.log) << threads << " threads";
        }
    }

    ::Test::FrameDriver driver;
    ::Test::TempDir root{"brevanto-batch-load"};
};

TEST_F(BatchLoadTest, AFolderOfPicturesLoadsAndFailsAsOneByOne) {
    std::vector<std::string> expected;
    for (const char* name : {"a", "b", "c", "d"}) {
        std::ifstream in(root / ("Icons/" + std::string(name) + ".png"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::shared_ptr<Texture2D> decoded = Texture2D::Decode(bytes);
        ASSERT_NE(decoded, nullptr) << name;
        decoded->SetPath("Icons/" + std::string(name));
        expected.push_back(Describe(decoded));
    }
    Outcome serial;
    serial.assets = expected;
    // Sorted by path; each bad file is logged once, where its turn comes.
    auto error = [](const std::string& text) { return ::Test::LogCapture::Entry{Level::Error, text}; };
    Resources::SetLoadThreads(0);
    {
        ::Test::LogCapture log;
        Resources::LoadAll<Texture2D>("Icons");
        serial.log = log.Entries();
    }
    ASSERT_EQ(serial.log.size(), 3u);
    EXPECT_EQ(serial.log[0].text.rfind("Cannot load asset Icons/cut.png: not a PNG or JPEG image: ", 0), 0u);
    EXPECT_EQ(serial.log[1].text.rfind("Cannot load asset Icons/damaged.png: not a PNG or JPEG image: ", 0),
              0u);
    EXPECT_EQ(serial.log[2], error(serial.log[2].text));
    EXPECT_EQ(serial.log[2].text.rfind("Cannot load asset Icons/text.png: ", 0), 0u);

    ExpectSameOnEveryThreadCount(
        [] {
            std::vector<std::string> loaded;
            for (const auto& picture : Resources::LoadAll<Texture2D>("Icons"))
                loaded.push_back(Describe(picture));
            return loaded;
        },
        serial);
}

TEST_F(BatchLoadTest, PicturesAConfigurationNamesLoadAsOneByOne) {
    Write("Configs/Set.json", R"({"$type":"Brevanto.Tests.IconSet",
        "entries":[{"picture":"Icons/b","label":"b"},{"picture":"Icons/damaged"},{"picture":"Icons/a"},
                   {"picture":"Icons/missing"},{"picture":"Icons/b"},{"picture":"Icons/cut"}],
        "badge":"Icons/d", "caption":"Icons/text"})");
    auto load = [] {
        std::vector<std::string> loaded;
        std::shared_ptr<IconSet> set = Resources::Load<IconSet>("Configs/Set");
        if (set == nullptr) return loaded;
        for (const Entry& entry : set->entries) loaded.push_back(Describe(entry.picture));
        loaded.push_back(Describe(set->badge));
        loaded.push_back(set->caption);
        // Only what the fields named was loaded: the caption's picture was not.
        loaded.push_back(std::to_string(Resources::LoadedCount()));
        return loaded;
    };
    const Outcome serial = RunWith(0, load);
    ASSERT_EQ(serial.assets.size(), 9u);
    EXPECT_EQ(serial.assets[0].rfind("Icons/b 7x5 ", 0), 0u);
    EXPECT_EQ(serial.assets[1], "none");
    EXPECT_EQ(serial.assets[3], "none");
    EXPECT_EQ(serial.assets[4], serial.assets[0]);
    EXPECT_EQ(serial.assets[6].rfind("Icons/d 32x2 ", 0), 0u);
    EXPECT_EQ(serial.assets[7], "Icons/text");
    EXPECT_EQ(serial.assets[8], "4");  // the set, a, b, d and nothing else
    // A named picture that cannot be loaded is an error and then, for its field, a warning.
    auto warning = [](const std::string& text) { return ::Test::LogCapture::Entry{Level::Warning, text}; };
    ASSERT_EQ(serial.log.size(), 5u);
    EXPECT_EQ(serial.log[0].text.rfind("Cannot load asset Icons/damaged.png: not a PNG or JPEG image: ", 0),
              0u);
    EXPECT_EQ(serial.log[1], warning("Asset not found: Icons/damaged"));
    EXPECT_EQ(serial.log[2], warning("Asset not found: Icons/missing"));
    EXPECT_EQ(serial.log[3].text.rfind("Cannot load asset Icons/cut.png: not a PNG or JPEG image: ", 0), 0u);
    EXPECT_EQ(serial.log[4], warning("Asset not found: Icons/cut"));

    ExpectSameOnEveryThreadCount(load, serial);
}

TEST_F(BatchLoadTest, AFolderOfPrefabsAndConfigurationsLoadsAsOneByOne) {
    Write("Windows/A.prefab.json", R"({"name":"A"})");
    Write("Windows/B.prefab.json", R"({"name":"B","children":{}})");
    Write("Windows/C.prefab.json", R"({"name":)");
    Write("Windows/D.prefab.json", R"({"name":"D","children":[{"name":"E"}]})");
    Write("Windows/E.json", R"({"$type":"Brevanto.Tests.IconSet","badge":"Icons/c"})");
    Write("Windows/F.json", R"({"$type":"Brevanto.Tests.IconSet","badge":5})");
    Write("Windows/G.txt", "plain words");
    Write("Windows/Sub/H.prefab.json", R"({"name":"H"})");
    auto load = [] {
        std::vector<std::string> loaded;
        for (const auto& asset : Resources::LoadAll<Asset>("Windows")) {
            std::string line = asset->Path();
            if (auto* prefab = dynamic_cast<PrefabAsset*>(asset.get()))
                line += " prefab " + prefab->Root()->Name();
            if (auto* set = dynamic_cast<IconSet*>(asset.get())) line += " set " + Describe(set->badge);
            if (auto* text = dynamic_cast<TextAsset*>(asset.get())) line += " text " + text->Text();
            loaded.push_back(line);
        }
        return loaded;
    };
    const Outcome serial = RunWith(0, load);
    ASSERT_EQ(serial.assets.size(), 5u);
    EXPECT_EQ(serial.assets[0], "Windows/A prefab A");
    EXPECT_EQ(serial.assets[1], "Windows/D prefab D");
    EXPECT_EQ(serial.assets[2].rfind("Windows/E set Icons/c 1x1 ", 0), 0u);
    EXPECT_EQ(serial.assets[3], "Windows/G text plain words");
    EXPECT_EQ(serial.assets[4], "Windows/Sub/H prefab H");
    ASSERT_EQ(serial.log.size(), 3u);
    EXPECT_EQ(serial.log[0].text.rfind("Cannot load asset Windows/B.prefab.json: ", 0), 0u);
    EXPECT_EQ(serial.log[1].text.rfind("Cannot load asset Windows/C.prefab.json: ", 0), 0u);
    EXPECT_EQ(serial.log[2].text.rfind("Cannot load asset Windows/F.json: ", 0), 0u);

    ExpectSameOnEveryThreadCount(load, serial);
}

TEST_F(BatchLoadTest, AFolderReadAheadLoadsAndLogsOnlyWhatIsLoadedWhenItIsLoaded) {
    Write("Icons/Set.json", R"({"$type":"Brevanto.Tests.IconSet","badge":"Icons/c","caption":"Icons/cut"})");
    auto load = [] {
        std::vector<std::string> loaded;
        {
            const Resources::Prefetch ahead("Icons");
            loaded.push_back(Describe(Resources::Load<Texture2D>("Icons/b")));
            Engine::Log::Message("between the loads");
            loaded.push_back(Describe(Resources::Load<Texture2D>("Icons/damaged")));
            std::shared_ptr<IconSet> set = Resources::Load<IconSet>("Icons/Set");
            loaded.push_back(set != nullptr ? Describe(set->badge) : "no set");
            loaded.push_back(std::to_string(Resources::LoadedCount()));
        }
        // Once it is gone, loads read their files themselves.
        loaded.push_back(Describe(Resources::Load<Texture2D>("Icons/a")));
        return loaded;
    };
    const Outcome serial = RunWith(0, load);
    ASSERT_EQ(serial.assets.size(), 5u);
    EXPECT_EQ(serial.assets[0].rfind("Icons/b 7x5 ", 0), 0u);
    EXPECT_EQ(serial.assets[1], "none");
    EXPECT_EQ(serial.assets[2].rfind("Icons/c 1x1 ", 0), 0u);
    EXPECT_EQ(serial.assets[3], "3");  // b, the set and c: nothing else was kept
    EXPECT_EQ(serial.assets[4].rfind("Icons/a 4x3 ", 0), 0u);
    // The damaged picture is logged where it was loaded; the pictures nobody loaded are not.
    ASSERT_EQ(serial.log.size(), 2u);
    EXPECT_EQ(serial.log[0], (::Test::LogCapture::Entry{Level::Message, "between the loads"}));
    EXPECT_EQ(serial.log[1].text.rfind("Cannot load asset Icons/damaged.png: ", 0), 0u);

    ExpectSameOnEveryThreadCount(load, serial);
}

TEST_F(BatchLoadTest, ReadAheadsHeldAcrossBatchesAndOtherReadAheadsLoadAsOneByOne) {
    Write("Configs/Set.json", R"({"$type":"Brevanto.Tests.IconSet",
        "entries":[{"picture":"Icons/b"},{"picture":"Icons/damaged"}],"badge":"Icons/c"})");
    Write("Windows/A.prefab.json", R"({"name":"A","children":[{"name":"B"}]})");
    Write("Windows/C.prefab.json", R"({"name":)");
    auto load = [] {
        std::vector<std::string> loaded;
        Resources::Prefetch ahead(std::vector<std::string>{"Icons", "Windows", "Configs", "Icons"});
        {
            // Over files the first one reads: it reads nothing itself.
            const Resources::Prefetch again("Icons");
            for (const auto& picture : Resources::LoadAll<Texture2D>("Icons"))
                loaded.push_back(Describe(picture));
        }
        ahead.Finish();  // what it read stays for the loads below
        std::shared_ptr<IconSet> set = Resources::Load<IconSet>("Configs/Set");
        loaded.push_back(set != nullptr ? Describe(set->badge) + " " + std::to_string(set->entries.size())
                                        : "no set");
        for (const auto& prefab : Resources::LoadAll<PrefabAsset>("Windows"))
            loaded.push_back(prefab->Path() + " " + prefab->Root()->Name());
        loaded.push_back(std::to_string(Resources::LoadedCount()));
        return loaded;
    };
    const Outcome serial = RunWith(0, load);
    ASSERT_EQ(serial.assets.size(), 7u);
    EXPECT_EQ(serial.assets[4].rfind("Icons/c 1x1 ", 0), 0u);
    EXPECT_EQ(serial.assets[5], "Windows/A A");
    // Three bad pictures, the set's damaged one (again: a failed load is not kept) and its
    // warning, the bad prefab.
    ASSERT_EQ(serial.log.size(), 6u);
    ExpectSameOnEveryThreadCount(load, serial);
}

TEST_F(BatchLoadTest, WhatAReadAheadReadBeforeTheFilesWereListedAgainOrTheRootMovedIsNotUsed) {
    const ::Test::TempDir other{"brevanto-batch-load-other"};
    fs::create_directories(other / "Icons");
    std::ofstream(other / "Icons/a.png", std::ios::binary) << Png(3, 3, 7);
    std::ofstream(other / "Icons/b.png", std::ios::binary) << Png(2, 6, 8);
    Resources::SetLoadThreads(4);
    {
        const Resources::Prefetch ahead("Icons");
        Write("Icons/a.png", Png(5, 5, 11));  // written and listed again
        EXPECT_EQ(Resources::Load<Texture2D>("Icons/a")->Width(), 5);
    }
    {
        const Resources::Prefetch ahead("Icons");
        Resources::SetRoot(other.Path());
        EXPECT_EQ(Resources::Load<Texture2D>("Icons/b")->Height(), 6);
        Resources::SetRoot(root);
        EXPECT_EQ(Resources::Load<Texture2D>("Icons/b")->Height(), 5);
    }
}

TEST_F(BatchLoadTest, UnreadableFilesGiveTheSameReasons) {
    Write("Icons/gone.png", Png(2, 2, 6));
    Resources::Refresh();
    fs::remove(root / "Icons/gone.png");  // listed, then removed
    auto load = [] {
        std::vector<std::string> loaded;
        for (const auto& picture : Resources::LoadAll<Texture2D>("Icons")) loaded.push_back(picture->Path());
        return loaded;
    };
    const Outcome serial = RunWith(0, load);
    EXPECT_EQ(serial.assets, (std::vector<std::string>{"Icons/a", "Icons/b", "Icons/c", "Icons/d"}));
    bool goneLogged = false;
    for (const auto& entry : serial.log)
        goneLogged |= entry.text == "Cannot load asset Icons/gone.png: No such file or directory";
    EXPECT_TRUE(goneLogged);
    ExpectSameOnEveryThreadCount(load, serial);
}

}  // namespace
