/*
 * Gives each test a fresh in-memory preferences store as the process-wide default, registers the
 * game's types and puts the former store back when the fixture is destroyed. The catalogue makers
 * work out prices, levels and colours from the index, so a test can calculate what it expects
 * instead of reading it from game data. Wake hands those catalogues to a SaveSystem while its
 * object is inactive, then activates it.
 */
#pragma once
// Shared set-up of the game's tests: a manual frame loop, an in-memory preferences store and
// small catalogues made in code.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameTypes.h"
#include "game/SaveSystem.h"
#include "platform/prefs/Store.h"
#include "platform/render/Material.h"
#include "tests/support/FrameDriver.h"

namespace GameTesting {

// Prices rise from a free first road: MakeRoads(4) gives 0, 100, 200 and 300, with materials named
// Road0 to Road3.
inline std::shared_ptr<RoadConfig> MakeRoads(int count) {
    auto roads = std::make_shared<RoadConfig>();
    for (int i = 0; i < count; ++i) {
        Road road;
        road.RoadMaterial = std::make_shared<Engine::Render::Material>();
        road.RoadMaterial->SetMaterialName("Road" + std::to_string(i));
        road.Price = 100 * i;
        roads->Roads.push_back(road);
    }
    return roads;
}

// Four skins cost 0, 50, 100 and 150, so skin and road prices agree only at index 0.
inline std::shared_ptr<SkinConfig> MakeSkins(int count) {
    auto skins = std::make_shared<SkinConfig>();
    for (int i = 0; i < count; ++i) {
        Skin skin;
        skin.Price = 50 * i;
        skins->Skins.push_back(skin);
    }
    return skins;
}

// Ball i has the colour (i/100, 0, 0, 1), so colours name their balls.
inline std::shared_ptr<PaintBallConfig> MakeBalls(int count) {
    auto balls = std::make_shared<PaintBallConfig>();
    for (int i = 0; i < count; ++i) {
        PaintBallAsset ball;
        ball.MainColor = Engine::Color(static_cast<float>(i) / 100.0f, 0, 0, 1);
        ball.OpenLevel = i;
        balls->PaintBalls.push_back(ball);
    }
    return balls;
}

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        RegisterGameTypes();
        // SetDefault hands back the store it replaces, and the fixture owns it until the
        // destructor returns it.
        previousStore = Engine::Prefs::Store::SetDefault(Engine::Prefs::Store::OpenInMemory());
    }
    ~GameTest() override { Engine::Prefs::Store::SetDefault(std::move(previousStore)); }

    Engine::Prefs::Store& Prefs() { return Engine::Prefs::Store::Default(); }

    // A SaveSystem given its catalogues before it wakes up, as the scene file would.
    SaveSystem* Wake(std::shared_ptr<RoadConfig> roadList, std::shared_ptr<SkinConfig> skinList,
                     std::shared_ptr<PaintBallConfig> ballList, std::shared_ptr<ColorPaletteConfig> colors) {
        Engine::GameObject* object = Engine::GameObject::Create("SaveSystem");
        // Inactive before the component is added, so the fields below are filled by the time
        // SetActive(true) runs.
        object->SetActive(false);
        auto* save = object->AddComponent<SaveSystem>();
        save->RoadConfig = std::move(roadList);
        save->SkinConfig = std::move(skinList);
        save->PaintBallConfig = std::move(ballList);
        save->NormalColorPalette = std::move(colors);
        object->SetActive(true);
        return save;
    }
    // Passes copies of the shared pointers, so the fixture goes on holding the catalogues it hands
    // over.
    SaveSystem* WakeWithCatalogues() { return Wake(roads, skins, balls, palette); }

    ::Test::FrameDriver driver;
    std::unique_ptr<Engine::Prefs::Store> previousStore;
    std::shared_ptr<RoadConfig> roads = MakeRoads(4);
    std::shared_ptr<SkinConfig> skins = MakeSkins(4);
    std::shared_ptr<PaintBallConfig> balls = MakeBalls(12);
    std::shared_ptr<ColorPaletteConfig> palette = std::make_shared<ColorPaletteConfig>();
};

}  // namespace GameTesting
