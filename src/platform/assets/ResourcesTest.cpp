/*
 * Writes small asset files into a temporary folder, makes it the resource root and checks what
 * Resources hands back, logs and keeps cached. The fixture registers two test classes that the
 * files name by "$type": a configuration with nested and asset fields, and a component that
 * records its hooks. Those hooks land in a journal owned by the fixture, reached through a static
 * pointer, so a test can tell an inert template from a live object. Files must be written before
 * they are loaded, and the writing helper lists the root again after each one. Cache and registry
 * are static, so the fixture empties the cache after each test.
 */
#include "platform/assets/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/AssetTypes.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/reflect/Instantiate.h"
#include "platform/reflect/Registry.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Engine::GameObject;
using Engine::WeakHandle;
using Engine::Assets::Asset;
using Engine::Assets::PrefabAsset;
using Engine::Assets::Resources;
using Engine::Assets::ScriptableAsset;
using Engine::Assets::TextAsset;
using Engine::Assets::Texture2D;
using Engine::Log::Level;

// A plain struct nested in a configuration. A wrong value inside it is reported with the outer
// name in front, as in 'limits.lives'.
struct Limits {
    int32_t lives = 3;
    // Stays empty when the file has no such key, while lives falls back to 3.
    std::vector<int32_t> levels;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("lives", lives);
        v.Field("levels", levels);
    }
};

// Covers the field kinds a configuration can have: text, a nested struct and two references to
// other assets. Loading one also loads the assets that notes and next name, and the shared
// pointers then keep those alive as long as the configuration lives.
class GameConfig : public ScriptableAsset {
public:
    std::string title = "untitled";
    Limits limits;
    std::shared_ptr<TextAsset> notes;
    // Points to the same type, which lets two files refer to each other in the loop test.
    std::shared_ptr<GameConfig> next;
    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        v.Field("title", title);
        v.Field("limits", limits);
        v.Field("notes", notes);
        v.Field("next", next);
    }
};

// Component with one field for each way of referring to something: target to an object, peer to a
// component on another object, icon to a shared asset. Its hooks write to the journal, so an empty
// journal shows that neither Awake nor Start ran on an instance.
class Spinner : public Engine::Behaviour {
public:
    // Static because instances are created by the loader, which knows nothing of the fixture. Null
    // between tests, and then hooks record nothing.
    static inline ::Test::HookJournal* journal = nullptr;
    std::string label;
    float speed = 0;
    WeakHandle<Engine::GameObject> target;
    WeakHandle<Spinner> peer;
    std::shared_ptr<Texture2D> icon;
    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        v.Field("label", label);
        v.Field("speed", speed);
        v.Field("target", target);
        v.Field("peer", peer);
        v.Field("icon", icon);
    }
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }

private:
    // Writes lines such as "panel.Awake". The label comes from the file, so a hook that ran before
    // the fields were filled would show up as ".Awake".
    void Note(const std::string& hook) {
        if (journal != nullptr) journal->Add(label + "." + hook);
    }
};

// Encodes a picture with four bytes per pixel, where byte i holds i * 7 modulo 256. A test can
// thus work out any byte it expects after decoding: byte 5 is 35, byte 37 wraps from 259 to 3.
std::string Png(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);
    return Test::EncodePng(width, height, pixels);
}

// Gives each test its own root folder, journal and frame driver, all members of the fixture object
// that gtest creates anew per test.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reflect::RegisterEngineTypes();
        auto& registry = Engine::Reflect::Registry::Global();
        Engine::Assets::RegisterAssetTypes();
        // The names given here are what "$type" strings are matched against. The base decides
        // where a class may be used: a Spinner is refused as a configuration asset, a GameConfig
        // as a component.
        registry.Register<GameConfig>("Brevanto.Tests.GameConfig").Base<ScriptableAsset>();
        registry.Register<Spinner>("Brevanto.Tests.Spinner").Base<Engine::Behaviour>();
        Spinner::journal = &journal;
        Resources::SetRoot(root);
    }
    // Runs before the members are destroyed. They go in reverse order, so the journal is gone
    // before the driver; with the pointer nulled first, a hook that still runs in between cannot
    // write to a dead journal.
    void TearDown() override {
        Resources::Clear();
        Spinner::journal = nullptr;
    }
    // The stream is a temporary, so the file is flushed and closed at the end of its statement,
    // before the list is read again. Without the refresh a new file would not be found, since
    // paths are looked up in that list.
    void Write(const std::string& file, const std::string& content) {
        fs::path path = root / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        Resources::Refresh();
    }

    ::Test::FrameDriver driver;
    ::Test::HookJournal journal;
    ::Test::TempDir root{"brevanto-assets"};
};

TEST_F(AssetsTest, LoadsByPathAndByType) {
    // Names Texts/notes before that file exists. This is fine because the reference is followed
    // when the configuration is loaded, after all four files are written.
    Write(
        "Configs/Game.json",
        R"({"$type":"Brevanto.Tests.GameConfig","title":"Paint","limits":{"levels":[1,2]},"notes":"Texts/notes"})");
    Write("Configs/Plain.json", R"({"just":"data"})");
    Write("Texts/notes.txt", "hello");
    Write("Images/dot.png", Png(3, 2));

    auto config = Resources::Load<GameConfig>("Configs/Game");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->title, "Paint");
    EXPECT_EQ(config->limits.lives, 3);  // missing keys keep their defaults
    EXPECT_EQ(config->limits.levels, (std::vector<int32_t>{1, 2}));
    ASSERT_NE(config->notes, nullptr);
    EXPECT_EQ(config->notes->Text(), "hello");
    EXPECT_EQ(config->Path(), "Configs/Game");
    EXPECT_EQ(config->Name(), "Game");
    // Compares pointers, not contents: asking by a base type or with no type must give the very
    // same object.
    EXPECT_EQ(Resources::Load<ScriptableAsset>("Configs/Game"), config);  // cached and shared
    EXPECT_EQ(Resources::Load("Configs/Game"), config);

    auto texture = Resources::Load<Texture2D>("Images/dot");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    // 3 x 2 pixels of 4 bytes each make 24; byte 5 was written as 5 * 7 = 35.
    ASSERT_EQ(texture->Pixels().size(), 24u);
    EXPECT_EQ(texture->Pixels()[5], 35);
    EXPECT_EQ(Resources::Load<TextAsset>("Configs/Plain")->Text(), R"({"just":"data"})");

    // Wrong types and paths that name no asset answer nothing.
    const std::vector<std::string> missing = {
        "Configs/Game.json", "Configs/game",         "Configs", "", "/Configs/Game",
        "../Configs/Game",   "Texts/../Configs/Game"};
    // A path must match a listed one exactly, so an extension, other letter case, a folder, a
    // leading slash or ".." finds nothing, even where the file system itself would resolve it.
    for (const auto& path : missing) EXPECT_EQ(Resources::Load(path), nullptr) << path;
    // A .json file is either a configuration or a text, never both: "$type" makes Configs/Game
    // unavailable as text, and its absence makes Configs/Plain unavailable as a GameConfig.
    EXPECT_EQ(Resources::Load<TextAsset>("Configs/Game"), nullptr);
    EXPECT_EQ(Resources::Load<Texture2D>("Texts/notes"), nullptr);
    EXPECT_EQ(Resources::Load<GameConfig>("Configs/Plain"), nullptr);
    EXPECT_FALSE(Resources::Exists<PrefabAsset>("Images/dot"));
    EXPECT_TRUE(Resources::Exists<Asset>("Images/dot"));
}

TEST_F(AssetsTest, OnePathMayHoldAssetsOfDifferentTypes) {
    Write("Icons/star.png", Png(1, 1));
    Write("Icons/star.json", R"({"$type":"GameConfig","title":"star"})");  // the short name resolves too
    EXPECT_EQ(Resources::Load<Texture2D>("Icons/star")->Width(), 1);
    EXPECT_EQ(Resources::Load<GameConfig>("Icons/star")->title, "star");
    // With no type asked for, the configuration is preferred to the picture, although the picture
    // was written first.
    EXPECT_NE(dynamic_cast<GameConfig*>(Resources::Load("Icons/star").get()), nullptr);
}

TEST_F(AssetsTest, LoadAllIsRecursiveAndSortedByPath) {
    const std::string config = R"({"$type":"Brevanto.Tests.GameConfig","title":")";
    Write("Configs/b.json", config + "b\"}");
    Write("Configs/Sub/c.json", config + "c\"}");
    Write("Configs/A.json", config + "A\"}");
    Write("Configs/z.txt", "not a config");
    Write("ConfigsElsewhere/d.json", config + "d\"}");
    auto titles = [](const std::vector<std::shared_ptr<GameConfig>>& configs) {
        std::vector<std::string> result;
        for (const auto& c : configs) result.push_back(c->title);
        return result;
    };
    // Order follows the whole path by character code, capitals first: Configs/A, Configs/Sub/c,
    // Configs/b. The text file z is left out by type, and ConfigsElsewhere must not match merely
    // because it begins with the same letters.
    EXPECT_EQ(titles(Resources::LoadAll<GameConfig>("Configs")), (std::vector<std::string>{"A", "c", "b"}));
    EXPECT_EQ(titles(Resources::LoadAll<GameConfig>("Configs/")), (std::vector<std::string>{"A", "c", "b"}));
    // "Configs/" sorts before "ConfigsElsewhere/" because '/' has a lower code than 'E', so d
    // comes last.
    EXPECT_EQ(titles(Resources::LoadAll<GameConfig>("")), (std::vector<std::string>{"A", "c", "b", "d"}));
    // The three configurations and the text z.
    EXPECT_EQ(Resources::LoadAll<Asset>("Configs").size(), 4u);
    EXPECT_TRUE(Resources::LoadAll<GameConfig>("Nothing").empty());
}

TEST_F(AssetsTest, BrokenFilesAreLoggedAndAnswerNothing) {
    struct Case {
        std::string file;
        std::string content;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"Bad/Syntax.json", "{\"$type\":", "Cannot load asset Bad/Syntax.json: "},
        {"Bad/Unknown.json", R"({"$type":"Brevanto.Nowhere"})", "unknown type 'Brevanto.Nowhere'"},
        {"Bad/NotAsset.json", R"({"$type":"Brevanto.Tests.Spinner"})", "is no configuration asset type"},
        {"Bad/TypeKind.json", R"({"$type":5})", "\"$type\" must be a string"},
        {"Bad/Field.json", R"({"$type":"Brevanto.Tests.GameConfig","limits":{"lives":"many"}})",
         "Field 'limits.lives': expected a whole number"},
        {"Bad/Image.png", "not a png", "not a PNG or JPEG image"},
    };
    for (const auto& c : cases) {
        Write(c.file, c.content);
        ::Test::LogCapture log;
        // Cuts at the first dot, turning Bad/Syntax.json into the resource path Bad/Syntax.
        std::string path = c.file.substr(0, c.file.find('.'));
        EXPECT_EQ(Resources::Load(path), nullptr) << c.file;
        EXPECT_TRUE(log.HasSubstring(c.message)) << c.file;
        // The capture is new in each round, so this counts the errors of one file: a failure is
        // reported once, not again at each level it passes through.
        EXPECT_EQ(log.Count(Level::Error), 1) << c.file;
    }
    // A missing asset named by a field is a warning; the rest loads.
    Write("Configs/Lonely.json", R"({"$type":"Brevanto.Tests.GameConfig","notes":"Texts/none"})");
    ::Test::LogCapture log;
    auto lonely = Resources::Load<GameConfig>("Configs/Lonely");
    ASSERT_NE(lonely, nullptr);
    EXPECT_EQ(lonely->notes, nullptr);
    EXPECT_TRUE(log.Has(Level::Warning, "Asset not found: Texts/none"));
}

TEST_F(AssetsTest, AssetsThatLeadBackToThemselvesAreRefused) {
    Write("Loop/A.json", R"({"$type":"Brevanto.Tests.GameConfig","title":"A","next":"Loop/B"})");
    Write("Loop/B.json", R"({"$type":"Brevanto.Tests.GameConfig","title":"B","next":"Loop/A"})");
    ::Test::LogCapture log;
    auto a = Resources::Load<GameConfig>("Loop/A");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->next, nullptr);
    // Loading A loads B, whose next asks for A while A is still unfinished. That inner request is
    // refused and leaves null, so the chain ends A, B, null. A closed ring of shared pointers
    // would keep both assets alive for good.
    EXPECT_EQ(a->next->next, nullptr);
    EXPECT_TRUE(log.Has(Level::Error, "Cannot load asset Loop/A.json: it refers back to itself"));
}

TEST_F(AssetsTest, UnloadUnusedReleasesWhatNothingHolds) {
    Write("Configs/Game.json", R"({"$type":"Brevanto.Tests.GameConfig","notes":"Texts/notes"})");
    Write("Texts/notes.txt", "hello");
    Write("Texts/kept.txt", "kept");
    // Held weakly on purpose: the temporary shared pointer dies with the statement, leaving the
    // cache as the owner.
    std::weak_ptr<GameConfig> config = Resources::Load<GameConfig>("Configs/Game");
    std::weak_ptr<TextAsset> notes = Resources::Load<GameConfig>("Configs/Game")->notes;
    auto kept = Resources::Load<TextAsset>("Texts/kept");
    // Configs/Game, Texts/kept, and Texts/notes, which was loaded through the configuration's
    // field.
    EXPECT_EQ(Resources::LoadedCount(), 3);

    // The configuration goes first; then the notes it held are unused too.
    EXPECT_EQ(Resources::UnloadUnused(), 2);
    EXPECT_TRUE(config.expired());
    EXPECT_TRUE(notes.expired());
    EXPECT_EQ(Resources::LoadedCount(), 1);
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/kept"), kept);
    EXPECT_EQ(Resources::UnloadUnused(), 0);
}

// Shows the ways to write a reference: a path of names from the root ("/Panel/Body/Button"), an id
// ("#button") and a resource path for an asset. A component field may name just the object, as
// "/Panel" does, and gets that object's component of the matching type.
const char* const kPanel = R"({
  "name": "Panel", "tag": "UI",
  "transform": {"position": {"x": 1, "y": 2}, "eulerAngles": {"z": 90}, "scale": {"x": 2, "y": 2, "z": 2}},
  "components": [{"$type": "Brevanto.Tests.Spinner", "label": "panel", "speed": 1.5,
                  "target": "/Panel/Body/Button", "peer": "#button", "icon": "Images/dot"}],
  "children": [
    {"name": "Body", "active": false, "children": [
      {"name": "Button", "id": "button", "layer": 5,
       "components": [{"$type": "Brevanto.Tests.Spinner", "label": "button", "enabled": false, "peer": "/Panel"}]}
    ]}
  ]
})";

TEST_F(AssetsTest, PrefabsLoadInertAndComeAliveWhenInstantiated) {
    Write("Images/dot.png", Png(1, 1));
    Write("Windows/Panel.prefab.json", kPanel);
    auto prefab = Resources::Load<PrefabAsset>("Windows/Panel");
    ASSERT_NE(prefab, nullptr);
    GameObject* panel = prefab->Root();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsTemplate());
    EXPECT_EQ(panel->Tag(), "UI");
    EXPECT_EQ(panel->Transform()->LocalPosition(), Engine::Vector3(1, 2, 0));
    EXPECT_NEAR(panel->Transform()->LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(panel->Transform()->LocalScale(), Engine::Vector3(2, 2, 2));
    GameObject* button = panel->Find("Body/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(panel->Find("Body")->ActiveSelf());
    EXPECT_EQ(button->Layer(), 5);

    auto* spinner = panel->GetComponent<Spinner>();
    auto* buttonSpinner = button->GetComponent<Spinner>();
    EXPECT_EQ(spinner->speed, 1.5f);
    EXPECT_EQ(spinner->target.Get(), button);
    EXPECT_EQ(spinner->peer.Get(), buttonSpinner);
    EXPECT_EQ(buttonSpinner->peer.Get(), spinner);
    EXPECT_FALSE(buttonSpinner->Enabled());
    EXPECT_EQ(spinner->icon, Resources::Load<Texture2D>("Images/dot"));
    driver.Step(2);
    // Still empty after stepping the driver, since the objects of a prefab are templates and run
    // no hooks.
    EXPECT_TRUE(journal.Lines().empty());

    GameObject* clone = Engine::Instantiate(panel);
    // References inside the tree are redirected to the clone's own objects, while the icon stays
    // the one shared texture.
    EXPECT_EQ(clone->GetComponent<Spinner>()->target.Get(), clone->Find("Body/Button"));
    EXPECT_EQ(clone->GetComponent<Spinner>()->icon, spinner->icon);
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"panel.Awake"}));  // Body is inactive
    driver.Step();
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"panel.Awake", "panel.Start"}));

    // Releasing the prefab frees its template; the clone lives on.
    WeakHandle<GameObject> templateRoot = panel->Weak();
    // The cache holds the prefab too, so the template goes when UnloadUnused drops that last
    // owner. From then on panel, button and both spinner pointers dangle, which is why the check
    // goes through a weak handle.
    prefab.reset();
    Resources::UnloadUnused();
    EXPECT_EQ(templateRoot.Get(), nullptr);
    EXPECT_NE(clone->GetComponent<Spinner>(), nullptr);
}

TEST_F(AssetsTest, BrokenPrefabsLeaveNothingBehind) {
    struct Case {
        std::string content;
        std::string message;
    };
    const std::vector<Case> cases = {
        {R"([])", "An object must be a JSON object"},
        {R"({"name":"P","components":[{"label":"x"}]})", "Object '/P': component 0 has no \"$type\""},
        {R"({"name":"P","components":[{"$type":"Brevanto.Missing"}]})",
         "unknown component type 'Brevanto.Missing'"},
        {R"({"name":"P","components":[{"$type":"Brevanto.Tests.GameConfig"}]})", "is no component type"},
        {R"({"name":"P","components":[{"$type":"Engine.Transform"}]})", "is no component type"},
        {R"({"name":"P","transform":{"$type":"Brevanto.Tests.Spinner"}})", "is no transform type"},
        {R"({"name":"P","children":{}})", "'children' must be an array"},
        {R"({"name":"P","children":[{"name":"C","active":"yes"}]})",
         "Object '/P/C': 'active' must be true or false"},
        {R"({"name":"P","layer":40})", "'layer' must be a whole number from 0 to 31"},
        {R"({"name":"P","children":[{"id":"a"},{"id":"a"}]})", "the id 'a' is used twice"},
        {R"({"name":"P","components":[{"$type":"Brevanto.Tests.Spinner","speed":"fast"}]})",
         "Object '/P component 0 (Brevanto.Tests.Spinner)': Field 'speed': expected a number"},
        {R"({"name":"P","components":[{"$type":"Brevanto.Tests.Spinner","target":"/P/Nope"}]})",
         "reference '/P/Nope' names no object"},
        {R"({"name":"P","components":[{"$type":"Brevanto.Tests.Spinner","target":"/Q"}]})",
         "names no object"},
        {R"({"name":"P","components":[{"$type":"Brevanto.Tests.Spinner","peer":"#none"}]})",
         "names no object"},
        {R"({"name":"P","children":[{"name":"C"}],"components":[{"$type":"Brevanto.Tests.Spinner","peer":"/P/C"}]})",
         "'/P/C' has no component of the field's type"},
        {R"({"name":"P","transform":{"position":{"x":"left"}}})", "transform: Field 'position.x'"},
    };
    // Baseline for the check that a failed load destroys what it had built, for instance when a
    // reference such as "/P/Nope" turns out to name no object.
    int objectsBefore = Engine::World::ObjectCount();
    for (const auto& c : cases) {
        Write("Bad/Prefab.prefab.json", c.content);
        // The cases share one path, so the cache is emptied to keep an earlier case from answering
        // for a later one.
        Resources::Clear();
        ::Test::LogCapture log;
        EXPECT_EQ(Resources::Load("Bad/Prefab"), nullptr) << c.content;
        EXPECT_TRUE(log.HasSubstring(c.message)) << c.content << "\n"
                                                 << (log.Entries().empty() ? "" : log.Entries()[0].text);
        EXPECT_EQ(Engine::World::ObjectCount(), objectsBefore) << c.content;
    }
    // No component of a rejected prefab woke up, not even briefly before it was removed.
    EXPECT_TRUE(journal.Lines().empty());
}

TEST_F(AssetsTest, SceneFilesBuildScenesThroughTheSceneManager) {
    Write("Scenes/Level1.scene.json", R"({"objects":[
        {"name":"Player","components":[{"$type":"Brevanto.Tests.Spinner","label":"player","peer":"/Enemy"}]},
        {"name":"Enemy","components":[{"$type":"Brevanto.Tests.Spinner","label":"enemy","target":"/Player"}]}]})");
    Write("Scenes/Broken.scene.json", R"({"objects":[{"name":"X","components":[{"$type":"Nope"}]}]})");
    Write("Spare/Level1.scene.json", R"({"objects":[]})");
    ::Test::LogCapture log;
    // Level1 and Broken. Scenes/Level1 sorts before Spare/Level1 and so keeps the name. Broken
    // counts as well, because its content is not judged until the scene is built.
    EXPECT_EQ(Resources::RegisterScenes(), 2);
    EXPECT_TRUE(log.Has(Level::Warning, "Scene name Level1 is used twice; Spare/Level1 is left out"));
    EXPECT_TRUE(Engine::SceneManager::HasScene("Level1"));

    Engine::SceneManager::LoadScene("Level1");
    // The scene is looked up after a step, once the requested load has been carried out.
    driver.Step();
    Engine::Scene* scene = Engine::SceneManager::GetSceneByName("Level1");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->RootCount(), 2);
    GameObject* player = scene->RootGameObjects()[0];
    GameObject* enemy = scene->RootGameObjects()[1];
    // Player names Enemy, which comes later in the file, so references can point forward as well
    // as back.
    EXPECT_EQ(player->GetComponent<Spinner>()->peer.Get(), enemy->GetComponent<Spinner>());
    EXPECT_EQ(enemy->GetComponent<Spinner>()->target.Get(), player);
    driver.Step();
    // Both objects wake before either one starts, in file order.
    EXPECT_EQ(journal.Lines(),
              (std::vector<std::string>{"player.Awake", "enemy.Awake", "player.Start", "enemy.Start"}));

    // The broken file builds an empty scene.
    Engine::SceneManager::LoadScene("Broken");
    driver.Step();
    ASSERT_NE(Engine::SceneManager::GetSceneByName("Broken"), nullptr);
    // The object X was refused because of its component, and it is not kept without it.
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Broken")->RootCount(), 0);
    EXPECT_TRUE(
        log.HasSubstring("Cannot build scene Scenes/Broken: Object '/X': unknown component type 'Nope'"));
}

}  // namespace
