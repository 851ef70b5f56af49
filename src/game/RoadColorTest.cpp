/*
 * Checks that a road piece takes the selected road's material when it starts, changes later only
 * when asked, and keeps its own material when something it needs is missing. The fixture builds
 * the pieces, driver.Step() runs their Start, and the tests change the shared catalogue between
 * calls to see which pieces follow.
 */
#include "game/RoadColor.h"

#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/LogCapture.h"

namespace GameTesting {
namespace {

using Engine::Log::Level;

class RoadColorTest : public GameTest {
protected:
    // A road piece as the level builds it: a renderer with its own look and a RoadColor.
    Engine::Render::MeshRenderer* MakePiece(const char* name = "Road") {
        Engine::GameObject* piece = Engine::GameObject::Create(name);
        auto* renderer = piece->AddComponent<Engine::Render::MeshRenderer>();
        renderer->SetSharedMaterial(original);
        piece->AddComponent<RoadColor>();
        return renderer;
    }

    // One object for all pieces of a test, so pointer equality tells whether a piece still has the
    // look it was built with.
    std::shared_ptr<Engine::Render::Material> original = std::make_shared<Engine::Render::Material>();
};

TEST_F(RoadColorTest, PiecesTakeTheSelectedRoadsMaterialWhenTheyStart) {
    Prefs().SetInt("SelectedRoadIndex", 2);
    WakeWithCatalogues();
    auto* first = MakePiece("Road1");
    auto* second = MakePiece("Road2");
    EXPECT_EQ(first->SharedMaterial(), original) << "nothing before the piece starts";
    driver.Step();
    EXPECT_EQ(first->SharedMaterial(), roads->Roads[2].RoadMaterial);
    EXPECT_EQ(second->SharedMaterial(), roads->Roads[2].RoadMaterial);

    // The shop changes the selection and asks each piece again.
    roads->SelectedRoadIndex = 1;
    first->GetComponent<RoadColor>()->UpdateMaterial();
    EXPECT_EQ(first->SharedMaterial(), roads->Roads[1].RoadMaterial);
    // The second piece was not asked, so it still shows road 2: a new selection reaches a piece
    // only through its own UpdateMaterial call.
    EXPECT_EQ(second->SharedMaterial(), roads->Roads[2].RoadMaterial);
    EXPECT_FALSE(first->HasOwnMaterial());
}

// Whatever is missing, the piece keeps its look and the fault is logged.
TEST_F(RoadColorTest, KeepsItsLookWhenTheSelectedRoadCannotBeFound) {
    ::Test::LogCapture log;
    auto* piece = MakePiece();
    driver.Step();  // no SaveSystem yet
    EXPECT_EQ(piece->SharedMaterial(), original);
    EXPECT_TRUE(log.Has(Level::Error, "RoadColor on 'Road' found no road catalogue"));

    // The piece's Start has already run, so from here on it changes only through the explicit
    // calls below.
    WakeWithCatalogues();
    auto* color = piece->GetComponent<RoadColor>();
    // One index on each side of the valid range, 0 to 3.
    for (int32_t index : {-1, 4}) {
        roads->SelectedRoadIndex = index;
        color->UpdateMaterial();
        EXPECT_EQ(piece->SharedMaterial(), original) << index;
    }
    roads->SelectedRoadIndex = 1;
    // The index is valid here; the null material alone stops the change.
    roads->Roads[1].RoadMaterial = nullptr;
    color->UpdateMaterial();
    EXPECT_EQ(piece->SharedMaterial(), original);
    EXPECT_TRUE(log.Has(Level::Error, "RoadColor on 'Road': road 1 has no material"));

    log.Clear();
    Engine::GameObject::Create("Bare")->AddComponent<RoadColor>();
    driver.Step();
    EXPECT_TRUE(log.Has(Level::Error, "RoadColor on 'Bare' has no renderer"));
}

}  // namespace
}  // namespace GameTesting
