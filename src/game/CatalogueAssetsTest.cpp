// The catalogues as the editor ships them: configuration assets named by "$type", referenced by
// path from the scene's SaveSystem.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/BlackDrumConfig.h"
#include "game/GameTestSupport.h"
#include "platform/assets/Resources.h"
#include "platform/reflect/Instantiate.h"
#include "tests/support/TempDir.h"

namespace GameTesting {
namespace {

namespace fs = std::filesystem;
using Engine::Assets::Resources;

class CatalogueAssetsTest : public GameTest {
protected:
    CatalogueAssetsTest() {
        Write("Materials/RoadA.json", R"({"$type":"Engine.Render.Material","name":"RoadA"})");
        Write("Materials/RoadB.json", R"({"$type":"Engine.Render.Material","name":"RoadB"})");
        Write("Configs/Game/Roads.json", R"({"$type":"RoadConfig","Roads":[
            {"RoadMaterial":"Materials/RoadA","Price":0},
            {"RoadMaterial":"Materials/RoadB","Price":250}]})");
        Write("Configs/Game/Skins.json",
              R"({"$type":"SkinConfig","Skins":[{"Price":0},{"Price":400},{"Price":900}]})");
        Write("Configs/Game/Balls.json", R"({"$type":"PaintBallConfig","PaintBalls":[
            {"MainColor":{"r":1,"g":0,"b":0,"a":1},"OpenLevel":0},
            {"MainColor":{"r":0,"g":1,"b":0,"a":1},"OpenLevel":5},
            {"MainColor":{"r":0,"g":0,"b":1,"a":0.5},"OpenLevel":12}]})");
        Write("Configs/Game/Palette.json", R"({"$type":"ColorPaletteConfig","FillType":1,
            "DrumColors":[{"r":0.5,"g":0.5,"b":0.5,"a":1}]})");
        Write("Configs/Game/Planks.json",
              R"({"$type":"BlackDrumConfig","BlockMaterial":["Materials/RoadB"]})");
        Write("Prefabs/Save.prefab.json", R"({"name":"Save","components":[{"$type":"SaveSystem",
            "RoadConfig":"Configs/Game/Roads","SkinConfig":"Configs/Game/Skins",
            "PaintBallConfig":"Configs/Game/Balls","NormalColorPalette":"Configs/Game/Palette"}]})");
        previousRoot = Resources::Root();
        Resources::SetRoot(root);
    }
    ~CatalogueAssetsTest() override {
        Resources::Clear();
        Resources::SetRoot(previousRoot);
    }
    void Write(const std::string& file, const std::string& content) {
        const fs::path path = root / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    ::Test::TempDir root{"brevanto-game"};
    fs::path previousRoot;
};

TEST_F(CatalogueAssetsTest, LoadByTypeWithTheirItems) {
    auto roadConfig = Resources::Load<RoadConfig>("Configs/Game/Roads");
    ASSERT_NE(roadConfig, nullptr);
    ASSERT_EQ(roadConfig->Roads.size(), 2u);
    ASSERT_NE(roadConfig->Roads[1].RoadMaterial, nullptr);
    EXPECT_EQ(roadConfig->Roads[1].RoadMaterial->Path(), "Materials/RoadB");
    EXPECT_EQ(roadConfig->Roads[1].Price, 250);

    auto ballConfig = Resources::Load<PaintBallConfig>("Configs/Game/Balls");
    ASSERT_NE(ballConfig, nullptr);
    ASSERT_EQ(ballConfig->PaintBalls.size(), 3u);
    EXPECT_EQ(ballConfig->PaintBalls[2].MainColor, Engine::Color(0, 0, 1, 0.5f));
    EXPECT_EQ(ballConfig->PaintBalls[1].OpenLevel, 5);

    auto paletteConfig = Resources::Load<ColorPaletteConfig>("Configs/Game/Palette");
    ASSERT_NE(paletteConfig, nullptr);
    EXPECT_EQ(paletteConfig->FillType, DrumFillType::Colors);
    EXPECT_EQ(paletteConfig->DrumColors.size(), 1u);

    auto planks = Resources::Load<BlackDrumConfig>("Configs/Game/Planks");
    ASSERT_NE(planks, nullptr);
    ASSERT_EQ(planks->BlockMaterial.size(), 1u);
    EXPECT_EQ(planks->BlockMaterial[0], roadConfig->Roads[1].RoadMaterial) << "one shared material";

    EXPECT_EQ(Resources::Load<SkinConfig>("Configs/Game/Roads"), nullptr);
}

// The scene's SaveSystem restores the shared catalogue assets when its object is created.
TEST_F(CatalogueAssetsTest, SceneSaveSystemRestoresTheLoadedCatalogues) {
    Prefs().SetInt("Skins_2", 1);
    Prefs().SetInt("SelectedSkinIndex", 2);
    Prefs().SetString("SelectedPaintBalls", "2|0|");
    auto prefab = Resources::Load<Engine::Assets::PrefabAsset>("Prefabs/Save");
    ASSERT_NE(prefab, nullptr);
    Engine::GameObject* object = Engine::Instantiate(prefab->Root());
    ASSERT_NE(object, nullptr);
    SaveSystem* save = SaveSystem::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->Owner(), object);

    auto skinConfig = Resources::Load<SkinConfig>("Configs/Game/Skins");
    EXPECT_EQ(save->SkinConfig, skinConfig);
    EXPECT_EQ(skinConfig->SelectedSkinIndex, 2);
    EXPECT_TRUE(skinConfig->Skins[0].purchased);
    EXPECT_FALSE(skinConfig->Skins[1].purchased);
    EXPECT_TRUE(skinConfig->Skins[2].purchased);
    EXPECT_TRUE(Resources::Load<RoadConfig>("Configs/Game/Roads")->Roads[0].purchased);
    auto paletteConfig = Resources::Load<ColorPaletteConfig>("Configs/Game/Palette");
    EXPECT_EQ(paletteConfig->DrumColors,
              (std::vector<Engine::Color>{Engine::Color(0, 0, 1, 0.5f), Engine::Color(1, 0, 0, 1)}));
    EXPECT_EQ(Resources::Load<PaintBallConfig>("Configs/Game/Balls")->TotalSelected, 2);
}

}  // namespace
}  // namespace GameTesting
