// The shop, the daily-challenge calendar and the chest room in the game scene on the headless
// engine, with small catalogues shipped as data in a temporary resource folder, a preferences
// file that outlives a restart of the game, and scripted ad answers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/ChallengeCalendar.h"
#include "game/ChestRoom.h"
#include "game/GameAds.h"
#include "game/GameScene.h"
#include "game/GameTestSupport.h"
#include "game/LevelSystem.h"
#include "game/PlayerSystem.h"
#include "game/RoadColor.h"
#include "game/ShopScreen.h"
#include "game/UISystem.h"
#include "platform/analytics/FirebaseAnalytics.h"
#include "platform/assets/Resources.h"
#include "platform/device/Calendar.h"
#include "platform/device/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;
using Engine::Assets::Resources;
using Analytics = Engine::Analytics::FirebaseAnalytics;
using Store = Engine::Prefs::Store;

// Each test gets its own data folder, preferences file, random seed and ad hooks, all set before
// Start builds the scene. Tests write preferences first when a starting state matters, then call
// Start, and Restart when they want to see what was really saved.
class GameScreensTest : public GameTesting::GameTest {
protected:
    GameScreensTest() {
        // The process id keeps test processes running side by side out of each other's folder. The
        // removal below clears what an earlier run with the same id may have left.
        root = fs::temp_directory_path() / ("brevanto-screens-" + std::to_string(getpid()));
        fs::remove_all(root);
        for (int i = 0; i < 3; ++i)
            Write("Materials/Road" + std::to_string(i) + ".json",
                  R"({"$type":"Engine.Render.Material","shader":"Standard"})");
        // The prices are chosen around the tests' coins: with 200 coins road 1 can be bought and
        // road 2 cannot.
        Write("Configs/Game/Roads.json", R"({"$type":"RoadConfig","Roads":[
            {"RoadMaterial":"Materials/Road0","Price":0},
            {"RoadMaterial":"Materials/Road1","Price":150},
            {"RoadMaterial":"Materials/Road2","Price":300}]})");
        // Only skin 1 has a template, so the red hat on the player identifies that skin.
        Write("Configs/Game/Skins.json", R"({"$type":"SkinConfig","Skins":[
            {"Price":0},{"SkinTemplate":"Prefabs/RedHat","Price":100},{"Price":250},{"Price":400}]})");
        Write("Prefabs/RedHat.prefab.json", R"({"name":"RedHat","children":[{"name":"Hat"}]})");
        // Six balls open from the start, the seventh from level 9.
        std::string ballList = R"({"$type":"PaintBallConfig","PaintBalls":[)";
        // The red channel is a tenth of the index, so ball 3 has 0.3. Every colour differs, which
        // lets the tests check order as well as membership.
        for (int i = 0; i < 7; ++i)
            ballList += std::string(i ? "," : "") + R"({"MainColor":{"r":)" + std::to_string(i / 10.0) +
                        R"(,"g":0,"b":0,"a":1},"OpenLevel":)" + (i < 6 ? "0" : "9") + "}";
        Write("Configs/Game/PaintBalls.json", ballList + "]}");
        // Kept so that the destructor can put the shared resource root back for the tests that
        // follow.
        previousRoot = Resources::Root();
        Resources::Clear();
        Resources::SetRoot(root);
        prefsFile = (root / "prefs.sqlite").string();
        // A store on a file, not in memory, because Restart reopens it to see what was written.
        Store::SetDefault(Store::Open(prefsFile));

        Engine::Input::Reset();
        // A fixed seed makes the random choices repeat from run to run.
        Engine::Device::Random::Default().Seed(11);
        Analytics::Reset();
        Analytics::SetLogPath((root / "analytics.jsonl").string());
        GameAds::Hooks hooks;
        // The answer is stored and not called, so an ad stays on its way until the test calls
        // Answer. Counting the requests here shows whether repeated taps asked for more than one
        // ad.
        hooks.rewarded = [this](GameAds::Answer answer) {
            ++adsShown;
            pendingAd = std::move(answer);
        };
        hooks.interstitial = [] {};
        hooks.quest = [](const std::string&, int) {};
        hooks.achievement = [](const std::string&, int) {};
        GameAds::SetHooks(std::move(hooks));
    }
    ~GameScreensTest() override {
        // The hooks go first because the rewarded one holds a pointer to this fixture.
        GameAds::SetHooks({});
        // The game scene is replaced and stepped away while its store and resources are still in
        // place. Only afterwards are those swapped, and the folder is deleted last, when the
        // default store no longer uses the file in it.
        Engine::SceneManager::LoadScene("Empty");
        driver.Step(2);
        Engine::Device::Calendar::Reset();
        Engine::Input::Reset();
        Engine::Time::SetTimeScale(1.0f);
        Store::SetDefault(Store::OpenInMemory());
        Resources::Clear();
        Resources::SetRoot(previousRoot);
        fs::remove_all(root);
    }
    void Write(const std::string& file, const std::string& content) {
        const fs::path path = root / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // Starts the game scene and waits for its fade-in.
    void Start() {
        // Restart runs this again, so both builders are registered anew on every start.
        Engine::SceneManager::RegisterBuilder("Empty", [](Engine::Scene&) {});
        Engine::SceneManager::RegisterBuilder("GamePlay",
                                              [](Engine::Scene& scene) { GameScene::Build(scene); });
        Engine::SceneManager::LoadScene("GamePlay");
        driver.Step(2);
        // All the pointers are fetched again on each start. Anything a test took from the scene
        // before a Restart, such as a calendar or a card, belongs to the old scene.
        level = LevelSystem::Instance();
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on after
        // a failure here.
        ASSERT_NE(level, nullptr);
        ui = level->UI;
        ASSERT_NE(ui, nullptr);
        shop = ui->ShopPanel;
        save = SaveSystem::Instance();
        driver.AdvanceReal(1.5);
    }
    // Ends the game as the player's process would and starts it again on the same data.
    void Restart() {
        // The old scene ends before the save, so whatever it writes while closing is also on disk.
        Engine::SceneManager::LoadScene("Empty");
        driver.Step(2);
        ASSERT_TRUE(Prefs().Save());
        // Reopening the file drops the old store, so the new game sees only values that reached
        // the disk.
        Store::SetDefault(Store::Open(prefsFile));
        // The catalogues carry the owned flags and the selected index in memory. Clearing them
        // makes the next start rebuild those from the preferences, without which the restart
        // checks could pass on old objects.
        Resources::Clear();
        Start();
    }
    void Answer(bool watched) {
        ASSERT_TRUE(pendingAd);
        // The stored answer is taken out and cleared before it is called, so a new ad requested
        // from inside the callback would not be wiped.
        GameAds::Answer answer = std::move(pendingAd);
        pendingAd = nullptr;
        answer(watched);
    }
    Engine::Transform* Item(const std::string& name) {
        // A missing card is reported with its name and gives null, which then goes on to the shop
        // method under test.
        Engine::GameObject* item = shop->Item(name);
        EXPECT_NE(item, nullptr) << name;
        return item ? item->Transform() : nullptr;
    }
    // The shown status of a card: the one active child of "Status" (or of the paint-ball states).
    std::string CardState(const std::string& name) {
        Engine::GameObject* item = shop->Item(name);
        if (!item) return "missing";
        std::string shown;
        // Every active state is collected, not just the first. A card showing two at once gives
        // text such as "Normal+Buy", which matches no expected value.
        for (const char* state : {"Normal", "Selected", "Buy", "EnoughMoney", "Locked"}) {
            Engine::GameObject* child = item->Find(std::string("Status/") + state);
            if (child && child->ActiveSelf()) shown += (shown.empty() ? "" : "+") + std::string(state);
        }
        return shown;
    }
    bool WearsRedHat() const {
        Engine::Transform* holder = level->Player->SkinHolder;
        // Exactly one child is required, so a previous skin left on the player beside the new one
        // also fails.
        return holder->ChildCount() == 1 && holder->GetChild(0)->Find("Hat") != nullptr;
    }
    // A missing label gives a text that no expectation uses, so the check fails without a crash.
    std::string Text(Engine::UI::Text* label) { return label ? label->GetText() : "<none>"; }

    fs::path root, previousRoot;
    std::string prefsFile;
    LevelSystem* level = nullptr;
    UISystem* ui = nullptr;
    ShopScreen* shop = nullptr;
    SaveSystem* save = nullptr;
    GameAds::Answer pendingAd;
    int adsShown = 0;
};

// ---- the shop ----

TEST_F(GameScreensTest, BuyingAndChoosingSkinsChargesOnceAndIsSavedAcrossARestart) {
    // Set before Start, so the game is built with these coins: enough for skin 1 at 100, short for
    // skin 3 at 400.
    Prefs().SetInt("CurrentMoney", 300);
    Start();
    ASSERT_EQ(save->SkinConfig->Skins.size(), 4u) << "the catalogue from the data folder";
    ui->OpenShop();
    EXPECT_TRUE(ui->shopOpened);
    EXPECT_EQ(CardState("Skin_0"), "Selected");
    EXPECT_EQ(CardState("Skin_1"), "Buy");
    // Despite its name, "EnoughMoney" is the state of a card whose price is above the player's
    // coins.
    EXPECT_EQ(CardState("Skin_3"), "EnoughMoney");

    // One action and the whole state expected after it: coins, chosen skin, ownership and card.
    // Checking everything after each step also catches a refused action that changes something.
    struct Step {
        const char* what;
        enum { Press, Buy, Select, SetCoins } action;
        int skin;  // or the coins for SetCoins
        int coins;
        int selected;
        std::vector<int> owned;  // saved "Skins_" values of skins 0..3
        const char* card;        // the state of the skin's card afterwards ("" for SetCoins)
    };
    // The coins run 300 - 100 = 200 for skin 1, stay at 200 through the refusals, are set to 250,
    // and 250 - 250 = 0 for skin 2. The steps depend on each other, so their order matters.
    const Step steps[] = {
        {"buy skin 1 with the card's buy control", Step::Press, 1, 200, 0, {1, 1, 0, 0}, "Normal"},
        {"buy skin 1 again: owned, nothing charged", Step::Buy, 1, 200, 0, {1, 1, 0, 0}, "Normal"},
        {"skin 3 costs more than the coins", Step::Buy, 3, 200, 0, {1, 1, 0, 0}, "EnoughMoney"},
        {"a skin not owned cannot be chosen", Step::Select, 3, 200, 0, {1, 1, 0, 0}, "EnoughMoney"},
        {"choose skin 1 with its card", Step::Select, 1, 200, 1, {1, 1, 0, 0}, "Selected"},
        {"exactly the price", Step::SetCoins, 250, 250, 1, {1, 1, 0, 0}, ""},
        {"buy skin 2 with all the coins", Step::Buy, 2, 0, 1, {1, 1, 1, 0}, "Normal"},
        {"buy skin 2 again with no coins", Step::Buy, 2, 0, 1, {1, 1, 1, 0}, "Normal"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::string name = "Skin_" + std::to_string(step.skin);
        switch (step.action) {
            case Step::Press:
                // Pressing the real control also checks that the card's button is wired to the
                // purchase.
                shop->Item(name)->Find("Status/Buy/BuyBtn")->GetComponent<Engine::UI::Button>()->Press();
                break;
            case Step::Buy:
                // Called directly because an owned or too costly card does not show its buy
                // control, yet the method itself must refuse.
                shop->BuySkin(Item(name));
                break;
            case Step::Select:
                if (step.skin == 1) {
                    // The card's own control, as a tap reaches it.
                    shop->Item(name)->GetComponent<Engine::UI::Button>()->Press();
                } else {
                    shop->SelectSkin(Item(name));
                }
                break;
            case Step::SetCoins:
                // Here the skin field holds the coins. The money is changed behind the interface's
                // back, so the counter and cards are refreshed by hand before they are compared.
                save->SetCurrentMoney(step.skin);
                ui->UpdateMoneyField();
                shop->UpdateSkinsUI();
                break;
        }
        // The default of -1 tells a value that was never saved from a saved 0, which is a valid
        // balance here.
        EXPECT_EQ(Prefs().GetInt("CurrentMoney", -1), step.coins);
        EXPECT_EQ(Text(ui->MoneyField), std::to_string(step.coins));
        // The default of 0 lets a choice never saved count as skin 0, the one selected at the
        // start.
        EXPECT_EQ(Prefs().GetInt("SelectedSkinIndex", 0), step.selected);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Prefs().GetInt("Skins_" + std::to_string(i), 0),
                      step.owned[static_cast<std::size_t>(i)])
                << "skin " << i;
        // For SetCoins the name would be built from the coins, as "Skin_250", so its card is not
        // looked up.
        if (*step.card) {
            EXPECT_EQ(CardState(name), step.card);
        }
    }
    // Skins 0, 1 and 2 are owned out of four, and the bar below shows the same share, 3 / 4 =
    // 0.75.
    EXPECT_EQ(Text(shop->ShopCenterLineTextCount), "3/4");
    EXPECT_TRUE(WearsRedHat()) << "the player wears the chosen skin";
    EXPECT_FLOAT_EQ(shop->ShopCenterLineFillImage->FillAmount(), 0.75f);
    int buys = 0;
    // The comparison adds 1 for each matching event. The check is an upper limit, so it catches
    // events for the refused repeat purchases but does not demand that any were recorded.
    for (const auto& e : Analytics::Events()) buys += e.name == "Buy";
    EXPECT_LE(buys, 2) << "one purchase event per skin bought at most";

    Restart();
    EXPECT_EQ(save->CurrentMoney(), 0);
    EXPECT_EQ(save->SkinConfig->SelectedSkinIndex, 1);
    EXPECT_TRUE(WearsRedHat());
    ui->OpenShop();
    // Skin 0 is now owned but not chosen, which shows that choosing another skin gives up the
    // selection without losing ownership.
    EXPECT_EQ(CardState("Skin_0"), "Normal");
    EXPECT_EQ(CardState("Skin_1"), "Selected");
    EXPECT_EQ(CardState("Skin_2"), "Normal");
    EXPECT_EQ(CardState("Skin_3"), "EnoughMoney");
}

// Follows a road from purchase to choice to the scene. Buying must only change ownership, and
// choosing must change the material of the pieces already standing in the level.
TEST_F(GameScreensTest, BuyingAndChoosingARoadRepaintsTheLevelsRoad) {
    Prefs().SetInt("CurrentMoney", 200);
    Start();
    ui->OpenShop();
    shop->ShopSelectCat(1);
    EXPECT_EQ(shop->ShopSelectedCat, ShopScreen::ShopSelectedStatus::Roads);
    EXPECT_EQ(CardState("Road_1"), "Buy");
    EXPECT_EQ(CardState("Road_2"), "EnoughMoney");
    EXPECT_EQ(Text(shop->ShopCenterLineTextCount), "1/3");

    shop->SelectRoad(Item("Road_1"));  // not owned yet
    EXPECT_EQ(Prefs().GetInt("SelectedRoadIndex", 0), 0);
    // Bought twice on purpose: 200 - 150 = 50 is charged once, and the second call finds the road
    // owned.
    shop->BuyRoadClick(Item("Road_1"));
    shop->BuyRoadClick(Item("Road_1"));
    EXPECT_EQ(save->CurrentMoney(), 50);
    EXPECT_EQ(Prefs().GetInt("Roads_1", 0), 1);
    EXPECT_EQ(CardState("Road_1"), "Normal") << "buying does not choose";
    // Road 2 costs 300 against the 50 coins left, so neither the coins nor the saved ownership may
    // move.
    shop->BuyRoadClick(Item("Road_2"));
    EXPECT_EQ(save->CurrentMoney(), 50);
    EXPECT_EQ(Prefs().GetInt("Roads_2", 0), 0);

    shop->SelectRoad(Item("Road_1"));
    EXPECT_EQ(Prefs().GetInt("SelectedRoadIndex", -1), 1);
    EXPECT_EQ(CardState("Road_1"), "Selected");
    const auto pieces = level->GameObject()->GetComponentsInChildren<RoadColor>();
    // An empty list would let the loop below pass without checking a single piece.
    ASSERT_FALSE(pieces.empty());
    // The shared material is compared with the catalogue's own, so a piece holding a copy of it
    // would fail.
    for (RoadColor* piece : pieces)
        EXPECT_EQ(piece->GetComponent<Engine::Render::Renderer>()->SharedMaterial(),
                  save->RoadConfig->Roads[1].RoadMaterial);

    Restart();
    EXPECT_EQ(save->CurrentMoney(), 50);
    EXPECT_EQ(save->RoadConfig->SelectedRoadIndex, 1);
    EXPECT_TRUE(save->RoadConfig->Roads[1].purchased);
    // The pieces are collected again because the restart built a new level. This time the material
    // comes from the saved choice, with no call to SelectRoad.
    for (RoadColor* piece : level->GameObject()->GetComponentsInChildren<RoadColor>())
        EXPECT_EQ(piece->GetComponent<Engine::Render::Renderer>()->SharedMaterial(),
                  save->RoadConfig->Roads[1].RoadMaterial);
}

TEST_F(GameScreensTest, PickingPaintBallsKeepsFiveUnlockedOnesInOrderAndFeedsTheDrums) {
    // No selection is saved beforehand, so the picks start from an empty list.
    Start();
    ui->OpenShop();
    shop->ShopSelectCat(2);
    EXPECT_EQ(CardState("PaintBall_6"), "Locked");
    EXPECT_EQ(Text(shop->Item("PaintBall_6")
                       ->Find("Status/Locked/LockedBtn/StartLevel")
                       ->GetComponent<Engine::UI::Text>()),
              "lvl 9");

    // The saved text is the list of picked indices in order, each followed by a bar, and the count
    // is the number of entries out of five.
    struct Step {
        const char* what;
        int ball;
        const char* saved;  // "SelectedPaintBalls" afterwards
        const char* count;
    };
    // A click toggles a ball. Putting back 3 turns 0|3|1|2|4| into 0|1|2|4|, closing the gap, and
    // ball 5 then goes to the end, not into the freed place.
    const Step steps[] = {
        {"pick 0", 0, "0|", "1/5"},
        {"pick 3", 3, "0|3|", "2/5"},
        {"the locked ball is never picked", 6, "0|3|", "2/5"},
        {"pick 1", 1, "0|3|1|", "3/5"},
        {"pick 2", 2, "0|3|1|2|", "4/5"},
        {"pick 4", 4, "0|3|1|2|4|", "5/5"},
        {"a sixth is refused", 5, "0|3|1|2|4|", "5/5"},
        {"put back 3", 3, "0|1|2|4|", "4/5"},
        {"now 5 fits", 5, "0|1|2|4|5|", "5/5"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        shop->ClickOnPaintBall(Item("PaintBall_" + std::to_string(step.ball)));
        EXPECT_EQ(Prefs().GetString("SelectedPaintBalls", "?"), step.saved);
        EXPECT_EQ(Text(shop->PaintBallSelectedCount), step.count);
    }
    EXPECT_EQ(CardState("PaintBall_3"), "Normal");
    EXPECT_EQ(CardState("PaintBall_5"), "Selected");
    EXPECT_EQ(CardState("PaintBall_6"), "Locked");
    // Listed in the order of the final saved text, 0, 1, 2, 4, 5, because the swatches and the
    // drum palette must follow that order.
    const std::vector<Engine::Color> picked = {
        save->PaintBallConfig->PaintBalls[0].MainColor, save->PaintBallConfig->PaintBalls[1].MainColor,
        save->PaintBallConfig->PaintBalls[2].MainColor, save->PaintBallConfig->PaintBalls[4].MainColor,
        save->PaintBallConfig->PaintBalls[5].MainColor};
    for (std::size_t s = 0; s < 5; ++s) {
        ASSERT_NE(shop->PaintBallColorImages[s], nullptr);
        EXPECT_TRUE(shop->PaintBallColorImages[s]->GameObject()->ActiveSelf());
        EXPECT_EQ(shop->PaintBallColorImages[s]->Color(), picked[s]) << "slot " << s;
    }

    // The next level's balls take the picked colours, and so does the next start of the game.
    ui->CloseShop();
    // The picks are checked against the palette only after a new level is started.
    ui->RestartGame();
    ASSERT_NE(level->NormalColorPallete, nullptr);
    EXPECT_EQ(level->NormalColorPallete->DrumColors, picked);
    Restart();
    EXPECT_EQ(level->NormalColorPallete->DrumColors, picked);
    ui->OpenShop();
    shop->ShopSelectCat(2);
    EXPECT_EQ(Text(shop->PaintBallSelectedCount), "5/5");
    // Clearing must empty the saved text as well as the swatches, or the old picks would come back
    // at the next start.
    shop->ClearPaintBallsSelection();
    EXPECT_EQ(Prefs().GetString("SelectedPaintBalls", "?"), "");
    EXPECT_EQ(Text(shop->PaintBallSelectedCount), "0/5");
    for (Engine::UI::Image* swatch : shop->PaintBallColorImages)
        EXPECT_FALSE(swatch->GameObject()->ActiveSelf());
}

TEST_F(GameScreensTest, ABallOpensAtItsLevelAndASlotNamingNoBallHidesItsSwatch) {
    // Nine completed levels are exactly what the seventh ball asks for, so this checks the edge of
    // the lock.
    Prefs().SetInt("CompletedLevel", 9);
    Prefs().SetString("SelectedPaintBalls", "2|99|");
    Start();
    ui->OpenShop();
    shop->ShopSelectCat(5);  // any other value shows the paint balls
    EXPECT_EQ(shop->ShopSelectedCat, ShopScreen::ShopSelectedStatus::PaintBalls);
    EXPECT_EQ(CardState("PaintBall_6"), "Normal");
    EXPECT_TRUE(shop->PaintBallColorImages[0]->GameObject()->ActiveSelf());
    EXPECT_FALSE(shop->PaintBallColorImages[1]->GameObject()->ActiveSelf()) << "index 99 names no ball";
    EXPECT_FALSE(shop->PaintBallColorImages[2]->GameObject()->ActiveSelf());
    // The unknown index 99 still takes a place, so the count is 2 although one swatch shows. A new
    // pick therefore lands in the third slot.
    EXPECT_EQ(Text(shop->PaintBallSelectedCount), "2/5");
    shop->ClickOnPaintBall(Item("PaintBall_6"));
    // The unknown entry is kept in the text and ball 6 is added after it, which is why its colour
    // is expected in slot 2.
    EXPECT_EQ(Prefs().GetString("SelectedPaintBalls", "?"), "2|99|6|");
    EXPECT_EQ(shop->PaintBallColorImages[2]->Color(), save->PaintBallConfig->PaintBalls[6].MainColor);
}

// Checks the panel's resting places, not the movement. Each wait of two game seconds is there to
// let a slide finish before the position is read.
TEST_F(GameScreensTest, TheShopSlidesInAndOutAndClosesTheCalendar) {
    Start();
    auto* panel = shop->Shop;
    const float hidden = shop->ShopYPosHidden;
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, hidden);
    ui->OpenDC();
    EXPECT_TRUE(ui->dcOpened);
    // Opened while the calendar flag is set, to show that the shop clears it and that both are not
    // open together.
    ui->OpenShop();
    EXPECT_FALSE(ui->dcOpened);
    // Shooting is blocked as soon as the shop opens, before the slide has run, and is allowed
    // again once it is closed.
    EXPECT_FALSE(ui->CanShoot());
    driver.AdvanceGame(2.0);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, shop->ShopYPos);
    shop->ShopSelectCat(2);
    driver.AdvanceGame(2.0);
    // PivotPosition keeps the row's x for each category in its components, and category 2 rests at
    // z.
    EXPECT_FLOAT_EQ(shop->MenuPivot->AnchoredPosition().x, shop->PivotPosition.z);
    ui->CloseShop();
    driver.AdvanceGame(2.0);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, hidden);
    EXPECT_TRUE(ui->CanShoot());
}

// ---- the daily-challenge calendar ----

TEST_F(GameScreensTest, TheCalendarShowsTheDaysAndMedalsOfTheCompletedCount) {
    Start();
    auto* calendar = ui->Calendar;
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(calendar->DCDays.size(), 30u);
    // Takes a day number counted from 1 and reads the cell at one less. The names of all active
    // states are joined, so two at once match nothing.
    auto state = [&](int day) {
        Engine::GameObject* status = calendar->DCDays[static_cast<std::size_t>(day - 1)]->Find("Status");
        std::string shown;
        for (const char* s : {"Play", "PlayAgain", "Complete", "Locked"})
            if (status->Find(s)->ActiveSelf()) shown += s;
        return shown;
    };
    // A medal counts as open when its cover is inactive.
    auto medalsOpen = [&] {
        int open = 0;
        for (Engine::GameObject* cover : calendar->DCMedalsLocker) open += !cover->ActiveSelf();
        return open;
    };
    struct Case {
        int completed;
        int lastComplete;  // day number, 0 for none
        const char* label;
        float fill;
        int medals;
    };
    // The counts sit on the edges: 3 and 9 open the first and second medal, 13 opens no more than
    // 9 did, and 30 opens all seven. With 31 the label stays at 30/30 and no day beyond 30 is
    // expected.
    for (const Case& c : {Case{0, 0, "0/30", 0.0f, 0}, Case{3, 3, "3/30", 0.1f, 1},
                          Case{9, 9, "9/30", 0.3f, 2}, Case{13, 13, "13/30", 13 / 30.0f, 2},
                          Case{30, 30, "30/30", 1.0f, 7}, Case{31, 30, "30/30", 31 / 30.0f, 7}}) {
        SCOPED_TRACE(c.completed);
        save->SetCompletedChallengeIndex(c.completed);
        ui->OpenDC();
        for (int day = 1; day <= 30; ++day) {
            // After 3 completed, days 1 to 3 are complete, day 4 can be played and the rest are
            // locked. From 30 on, every day is complete and none is left to play.
            const char* want =
                day <= c.lastComplete ? "Complete" : (day == c.completed + 1 ? "Play" : "Locked");
            EXPECT_EQ(state(day), want) << "day " << day;
        }
        EXPECT_EQ(Text(calendar->DCReachDays), c.label);
        // The fill is limited to 1, so the last case, 31 / 30, is expected as a full bar.
        EXPECT_NEAR(calendar->DCFillingAmount->FillAmount(), std::min(1.0f, c.fill), 1e-5f);
        EXPECT_EQ(medalsOpen(), c.medals);
        ui->CloseDC();
    }
}

TEST_F(GameScreensTest, ChallengesCountOnOverAMonthBoundaryAndStampTheirDay) {
    Start();
    auto* calendar = ui->Calendar;
    // The device clock is fixed ten minutes before midnight, then ten minutes after it, so the two
    // completions fall in different months.
    Engine::Device::Calendar::SetFixedNow(Engine::Device::LocalDateTime{2027, 1, 31, 23, 50});
    calendar->CompleteChallenge();
    EXPECT_EQ(save->CompletedChallengeIndex(), 1);
    // The stamp is day * (month + year) + day, here 31 * 2028 + 31 = 62899.
    EXPECT_EQ(save->LastCompletedChallengeDay(), 31 * (1 + 2027) + 31);
    Engine::Device::Calendar::SetFixedNow(Engine::Device::LocalDateTime{2027, 2, 1, 0, 10});
    calendar->CompleteChallenge();
    calendar->CompleteChallenge();  // nothing limits the challenges to one a day
    EXPECT_EQ(save->CompletedChallengeIndex(), 3);
    // On 1 February it is 1 * 2029 + 1 = 2030, less than the day before, so a larger stamp does
    // not mean a later day.
    EXPECT_EQ(save->LastCompletedChallengeDay(), 1 * (2 + 2027) + 1);
    ui->OpenDC();
    // The cells count from 0, so index 2 is day 3, the last one completed, and index 3 is day 4,
    // the next to play.
    EXPECT_TRUE(calendar->DCDays[2]->Find("Status/Complete")->ActiveSelf());
    EXPECT_TRUE(calendar->DCDays[3]->Find("Status/Play")->ActiveSelf());
    EXPECT_FALSE(calendar->DCMedalsLocker[0]->ActiveSelf());

    Restart();
    EXPECT_EQ(save->CompletedChallengeIndex(), 3);
    EXPECT_EQ(save->LastCompletedChallengeDay(), 2030);
}

TEST_F(GameScreensTest, AChallengeIsPlayedAfterOneWatchedAdAndItsMedalShowsOnTheWinScreen) {
    // Two are done already, so one win brings the count to 3, where the first medal is given.
    Prefs().SetInt("CompletedChallengeIndex", 2);
    Start();
    auto* calendar = ui->Calendar;
    ui->OpenDC();
    calendar->PlayChallenge();
    calendar->PlayChallenge();  // a second tap while the ad is on its way
    EXPECT_EQ(adsShown, 1);
    // An ad not watched to the end leaves the calendar open and the level normal. It must also end
    // the waiting, or the next tap could not ask for the second ad.
    Answer(false);
    EXPECT_TRUE(ui->dcOpened);
    EXPECT_EQ(level->LevelType, LevelSystem::LevelTypes::Normal);
    calendar->PlayChallenge();
    EXPECT_EQ(adsShown, 2);
    Answer(true);
    EXPECT_FALSE(ui->dcOpened);
    EXPECT_EQ(level->LevelType, LevelSystem::LevelTypes::Challenge);
    EXPECT_EQ(level->CurrentLevel.Parts, 3) << "a challenge has three drums";

    // The win pays the challenge and shows its medal; the calendar stays shut until the next level.
    for (int m = 0; m < ChallengeCalendar::MEDALS; ++m)
        calendar->DCMedalsIcons[static_cast<std::size_t>(m)] =
            std::make_shared<Engine::UI::Sprite>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    // Read just before the win, so the difference of 3 * 50 + 50 = 200 coins comes from this win
    // alone.
    const int coins = save->CurrentMoney();
    level->GameWin();
    // The reward and the medal are checked only after this wait, when the win screen has had time
    // to appear.
    ASSERT_TRUE(driver.AdvanceGame(2.5));
    EXPECT_EQ(save->CompletedChallengeIndex(), 3);
    EXPECT_EQ(save->CurrentMoney(), coins + 3 * 50 + 50);
    ASSERT_TRUE(ui->GainMedalIcon->ActiveSelf());
    EXPECT_EQ(ui->GainMedalIcon->GetComponent<Engine::UI::Image>()->Sprite(), calendar->DCMedalsIcons[0]);
    ui->OpenDC();
    EXPECT_FALSE(ui->dcOpened) << "no calendar over the win screen";
    // The count is set by hand and the bonus display refreshed, which makes the medal icon follow
    // the new count without playing more challenges.
    save->SetCompletedChallengeIndex(10);
    ui->UpdateGainBonus(100);
    EXPECT_FALSE(ui->GainMedalIcon->ActiveSelf()) << "10 challenges win no medal";
    save->SetCompletedChallengeIndex(9);
    ui->UpdateGainBonus(100);
    EXPECT_EQ(ui->GainMedalIcon->GetComponent<Engine::UI::Image>()->Sprite(), calendar->DCMedalsIcons[1]);
}

// ---- the chest room ----

TEST_F(GameScreensTest, ReachingTheFifthLevelOpensTheChestRoomAndLeavingItGoesOnPlaying) {
    // Four levels are done, so the single win below reaches the fifth, where the room is offered.
    Prefs().SetInt("CompletedLevel", 4);
    Start();
    ChestRoom* room = ui->Chests;
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->IsOpen());
    level->GameWin();
    ASSERT_TRUE(driver.AdvanceGame(2.5));
    EXPECT_EQ(save->CompletedLevel(), 5);
    // False means that an offer is waiting. The win sets it, and the next RestartGame opens the
    // room and turns it true.
    EXPECT_FALSE(save->ClosedChestRoom());
    ui->RestartGame();  // the next-level control
    EXPECT_TRUE(room->IsOpen());
    EXPECT_TRUE(save->ClosedChestRoom()) << "offered once";
    EXPECT_TRUE(room->CRNoThanksBtn->ActiveSelf());
    EXPECT_TRUE(room->CRGetKeyBtn->ActiveSelf());
    // The next level is already running behind the open room, so closing the room has nothing left
    // to start.
    EXPECT_EQ(level->CurrentLevelState, LevelSystem::LevelState::Playing);

    room->CloseChestRoom();
    EXPECT_FALSE(room->IsOpen());
    EXPECT_TRUE(ui->GameUI->ActiveSelf());
    EXPECT_EQ(level->LevelIndex, 5);
    ui->RestartGame();
    EXPECT_FALSE(room->IsOpen()) << "not offered again before the tenth level";
}

TEST_F(GameScreensTest, KeysComeOneAWatchedAdAtATimeUpToThree) {
    // A saved 0 stands for a waiting offer, so the room opens with the first level and no win is
    // needed.
    Prefs().SetInt("ClosedChestRoom", 0);
    Start();
    ChestRoom* room = ui->Chests;
    ASSERT_TRUE(room->IsOpen()) << "the room is offered when the level is built";
    room->ChestRoomGetKey();
    room->ChestRoomGetKey();  // taps while the ad is on its way
    room->ChestRoomGetKey();
    EXPECT_EQ(adsShown, 1);
    EXPECT_TRUE(room->KeyPending());
    // A refused ad gives no key but ends the waiting, so the loop below can ask again. The leave
    // control stays, as there is no key to use.
    Answer(false);
    EXPECT_EQ(room->crActiveKeys, 0);
    EXPECT_TRUE(room->CRNoThanksBtn->ActiveSelf());
    // Each round asks twice but answers once. If the second tap had asked for another ad, the
    // total below would exceed 1 + 3 = 4.
    for (int k = 1; k <= 3; ++k) {
        room->ChestRoomGetKey();
        room->ChestRoomGetKey();
        Answer(true);
        EXPECT_EQ(room->crGrabKeys, k);
        EXPECT_EQ(room->crActiveKeys, k);
        EXPECT_FALSE(room->CRNoThanksBtn->ActiveSelf()) << "a key must be used before leaving";
    }
    EXPECT_EQ(adsShown, 4);
    EXPECT_FALSE(room->CRGetKeyBtn->ActiveSelf());
    room->ChestRoomGetKey();
    EXPECT_EQ(adsShown, 4) << "no fourth key";
    int rewarded = 0;
    for (const auto& e : Analytics::Events()) rewarded += e.name == "Rewarded Ad For Chest Room";
    // Only the upper limit is checked: three watched ads may not give more than three events.
    EXPECT_LE(rewarded, 3);
}

TEST_F(GameScreensTest, AChestTappedWithoutAKeyShowsTheHintForASecond) {
    Prefs().SetInt("ClosedChestRoom", 0);
    Start();
    ChestRoom* room = ui->Chests;
    // Hidden first, so finding it active after the tap proves that the tap itself brought it back.
    room->CRNoThanksBtn->SetActive(false);
    room->ChestRoomUseKey(2);
    EXPECT_TRUE(room->CRYouNeedAKey->ActiveSelf());
    EXPECT_TRUE(room->CRNoThanksBtn->ActiveSelf());
    // Just over the second the hint is meant to last.
    driver.AdvanceGame(1.1);
    EXPECT_FALSE(room->CRYouNeedAKey->ActiveSelf());
    // Chests are numbered from 1 to 3, so 4 must be ignored and leave all three used flags false.
    room->ChestRoomUseKey(4);  // no such chest
    EXPECT_FALSE(room->crItemUsed[0] || room->crItemUsed[1] || room->crItemUsed[2]);

    room->ChestRoomGetKey();
    Answer(true);
    room->ChestRoomUseKey(2);
    // Chest number 2 is kept at index 1.
    EXPECT_TRUE(room->crItemUsed[1]);
    room->ChestRoomUseKey(2);  // opened, and no key left: only the leave control
    EXPECT_FALSE(room->CRYouNeedAKey->ActiveSelf());
    EXPECT_TRUE(room->CRNoThanksBtn->ActiveSelf());
}

// Every chest holds an unowned skin or road, saved as owned at once, or 100 to 299 coins; with
// everything owned, coins only.
TEST_F(GameScreensTest, ChestsHoldUnownedSkinsOrRoadsOrCoins) {
    Prefs().SetInt("ClosedChestRoom", 0);
    Start();
    ChestRoom* room = ui->Chests;
    // Added up over all twelve seeds, 36 chests in total, because a single room need not contain
    // every kind of prize.
    int skinPrizes = 0, roadPrizes = 0, coinPrizes = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // Seeded before the new room is made, so each round's prizes can be repeated from the seed
        // in the trace.
        Engine::Device::Random::Default().Seed(seed);
        // Prizes are saved as owned, so without this reset later rounds would run out of skins and
        // roads. Item 0 is left alone.
        for (int i = 1; i < 4; ++i) save->SetSkinPurchasedStatus(i, false);
        for (int i = 1; i < 3; ++i) save->SetRoadPurchasedStatus(i, false);
        // A new room also has to take back the keys and opened chests, or the three keys of the
        // previous round would block the requests below.
        ui->CreateNewRoomPreset();
        for (int number = 1; number <= 3; ++number) {
            room->ChestRoomGetKey();
            Answer(true);
            // Taken after the ad and before the chest, so any difference in coins comes from the
            // prize.
            const int before = save->CurrentMoney();
            room->ChestRoomUseKey(number);
            const ChestRoom::Prize& prize = room->Prizes[static_cast<std::size_t>(number - 1)];
            switch (prize.kind) {
                case ChestRoom::Prize::Kind::Skin:
                    ++skinPrizes;
                    EXPECT_EQ(Prefs().GetInt("Skins_" + std::to_string(prize.index), 0), 1);
                    // A skin or road must not bring coins as well.
                    EXPECT_EQ(save->CurrentMoney(), before);
                    break;
                case ChestRoom::Prize::Kind::Road:
                    ++roadPrizes;
                    EXPECT_EQ(Prefs().GetInt("Roads_" + std::to_string(prize.index), 0), 1);
                    EXPECT_EQ(save->CurrentMoney(), before);
                    break;
                case ChestRoom::Prize::Kind::Coins: {
                    ++coinPrizes;
                    EXPECT_GE(prize.coins, 100);
                    EXPECT_LE(prize.coins, 299);
                    EXPECT_EQ(save->CurrentMoney(), before + prize.coins);
                    Engine::GameObject* gold = room->CRItemGold[static_cast<std::size_t>(number - 1)];
                    EXPECT_TRUE(gold->ActiveSelf());
                    EXPECT_EQ(Text(gold->Find("MoneyCount")->GetComponent<Engine::UI::Text>()),
                              std::to_string(prize.coins));
                    // The room has its own coin label, which must show the new total as soon as
                    // the prize is paid.
                    EXPECT_EQ(Text(ui->CRMoneyText), std::to_string(save->CurrentMoney()));
                    break;
                }
                case ChestRoom::Prize::Kind::None:
                    // Prizes stay at this kind until a chest is opened, so meeting it here means
                    // that the key was not accepted.
                    ADD_FAILURE() << "chest " << number << " was not opened";
                    break;
            }
        }
        // The leave control changes its words once the chests are used, and the new room further
        // down must set them back to the refusal.
        EXPECT_EQ(Text(room->CRNoThanksBtn->GetComponentInChildren<Engine::UI::Text>()), "Thank you");
    }
    EXPECT_GT(skinPrizes, 0);
    EXPECT_GT(roadPrizes, 0);
    // With 36 prizes this asks for at least 19 in coins.
    EXPECT_GT(coinPrizes, skinPrizes + roadPrizes) << "coins are the likeliest prize";

    // Everything owned: coins only.
    for (int i = 0; i < 4; ++i) save->SetSkinPurchasedStatus(i, true);
    // With no unowned item left there is nothing else to give, so a skin or road here would be a
    // duplicate.
    for (int i = 0; i < 3; ++i) save->SetRoadPurchasedStatus(i, true);
    ui->CreateNewRoomPreset();
    EXPECT_EQ(Text(room->CRNoThanksBtn->GetComponentInChildren<Engine::UI::Text>()), "No, Thanks");
    for (int number = 1; number <= 3; ++number) {
        room->ChestRoomGetKey();
        Answer(true);
        room->ChestRoomUseKey(number);
        EXPECT_EQ(room->Prizes[static_cast<std::size_t>(number - 1)].kind, ChestRoom::Prize::Kind::Coins);
    }
}

}  // namespace
