/*
 * Checks that saved progress round-trips through the preferences store, that damaged values read
 * as usable ones, that bad writes are refused and that waking up rebuilds the catalogues' flags.
 * The tests reach into the store with Prefs() to compare what is stored with what the component
 * answers. WakeWithCatalogues() plays the part of a scene start and hands the fixture's roads,
 * skins, balls and palette to the component. Those objects outlive a wake-up, so flags left by one
 * are still there when the next begins. Keys are spelled out as literals, so renaming one in
 * SaveKeys fails here.
 */
#include "game/SaveSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace GameTesting {
namespace {

using Engine::Log::Level;

class SaveSystemTest : public GameTest {};

// One row of the table: a key, what its getter answers when nothing is stored, the accessor pair
// and a value to write. The sample has to differ from the fallback and be accepted by the setter,
// or the round trip would prove nothing.
struct IntValue {
    const char* key;
    int32_t fallback;
    std::function<int32_t(SaveSystem&)> get;
    std::function<void(SaveSystem&, int32_t)> set;
    int32_t sample;
};

// The member pointers convert to std::function with the SaveSystem as first argument, so one loop
// can call all these accessors. The index samples, 3 and 2, must stay below the 4 entries of their
// catalogues, or the setters would refuse them. ClosedChestRoom is a bool and is tested apart from
// the table.
std::vector<IntValue> IntValues() {
    return {
        {"CompletedLevel", 1, &SaveSystem::CompletedLevel, &SaveSystem::SetCompletedLevel, 42},
        {"TopScore", 0, &SaveSystem::TopScore, &SaveSystem::SetTopScore, 1234},
        {"CurrentMoney", 0, &SaveSystem::CurrentMoney, &SaveSystem::SetCurrentMoney, 987},
        {"CompletedChallengeIndex", 0, &SaveSystem::CompletedChallengeIndex,
         &SaveSystem::SetCompletedChallengeIndex, 6},
        {"LastCompletedChallengeDay", 0, &SaveSystem::LastCompletedChallengeDay,
         &SaveSystem::SetLastCompletedChallengeDay, 20261229},
        {"SelectedRoadIndex", 0, &SaveSystem::SelectedRoadIndex, &SaveSystem::SetSelectedRoadIndex, 3},
        {"SelectedSkinIndex", 0, &SaveSystem::SelectedSkinIndex, &SaveSystem::SetSelectedSkinIndex, 2},
    };
}

// Each value: its default when absent, written under its own key, and read from the store on
// every access (a change made behind its back shows at once).
TEST_F(SaveSystemTest, EachValueRoundTripsUnderItsKey) {
    SaveSystem* save = WakeWithCatalogues();
    for (const IntValue& value : IntValues()) {
        SCOPED_TRACE(value.key);
        // Waking up must not write defaults: the absent key shows that the getter supplies the
        // fallback itself.
        EXPECT_FALSE(Prefs().HasKey(value.key));
        EXPECT_EQ(value.get(*save), value.fallback);
        value.set(*save, value.sample);
        // No row writes -100, so a missing key cannot pass for a stored value.
        EXPECT_EQ(Prefs().GetInt(value.key, -100), value.sample);
        EXPECT_EQ(value.get(*save), value.sample);
        // 1 is valid for each row: it meets the level's floor and lies inside both catalogues.
        Prefs().SetInt(value.key, 1);
        EXPECT_EQ(value.get(*save), 1);
    }

    EXPECT_FALSE(Prefs().HasKey("ClosedChestRoom"));
    EXPECT_TRUE(save->ClosedChestRoom());
    save->SetClosedChestRoom(false);
    EXPECT_EQ(Prefs().GetInt("ClosedChestRoom", -1), 0);
    EXPECT_FALSE(save->ClosedChestRoom());
    save->SetClosedChestRoom(true);
    EXPECT_EQ(Prefs().GetInt("ClosedChestRoom", -1), 1);
    EXPECT_TRUE(save->ClosedChestRoom());

    EXPECT_EQ(Prefs().GetString("SelectedPaintBalls", "absent"), "absent");
    save->SetPaintBallSelectedState(balls->PaintBalls[3]);
    EXPECT_EQ(Prefs().GetString("SelectedPaintBalls"), "3|");
}

// Progress must survive a crash: every write is on disk before the call returns, as a fresh
// store opened on the same file sees (the game's store is never closed or saved by the test).
TEST_F(SaveSystemTest, EveryWriteIsOnDiskAtOnce) {
    namespace fs = std::filesystem;
    const ::Test::TempDir dir("brevanto-game-prefs");
    const fs::path file = dir / "prefs.sqlite";
    // The previous default store is held here so that it can be put back at the end.
    auto memory = Engine::Prefs::Store::SetDefault(Engine::Prefs::Store::Open(file.string()));
    ASSERT_TRUE(Prefs().IsPersistent());
    // Opens a second store on the same file at each call, so it shows what has reached the disk
    // rather than what the game's store holds in memory.
    auto onDisk = [&] { return Engine::Prefs::Store::Open(file.string()); };

    SaveSystem* save = WakeWithCatalogues();
    EXPECT_EQ(onDisk()->GetInt("Roads_0"), 1) << "made owned at start-up";
    EXPECT_EQ(onDisk()->GetInt("Skins_0"), 1) << "made owned at start-up";
    for (const IntValue& value : IntValues()) {
        value.set(*save, value.sample);
        EXPECT_EQ(onDisk()->GetInt(value.key), value.sample) << value.key;
    }
    save->SetClosedChestRoom(false);
    EXPECT_EQ(onDisk()->GetInt("ClosedChestRoom", -1), 0);
    save->SetRoadPurchasedStatus(2, true);
    EXPECT_EQ(onDisk()->GetInt("Roads_2"), 1);
    save->SetSkinPurchasedStatus(3, true);
    EXPECT_EQ(onDisk()->GetInt("Skins_3"), 1);
    save->SetPaintBallSelectedState(balls->PaintBalls[4]);
    EXPECT_EQ(onDisk()->GetString("SelectedPaintBalls"), "4|");
    save->ClearPaintBalls();
    EXPECT_EQ(onDisk()->GetString("SelectedPaintBalls", "absent"), "");
    // Nothing may be left waiting for a later save.
    EXPECT_FALSE(Prefs().HasUnsavedChanges());

    // Puts the earlier store back before dir is destroyed, so that the default store no longer
    // uses a file in it.
    Engine::Prefs::Store::SetDefault(std::move(memory));
}

// Stored values can be damaged or edited: none may crash a reader or hand out an index that
// names no catalogue entry (the catalogues hold 4 roads and 4 skins).
TEST_F(SaveSystemTest, DamagedStoredValuesReadAsSafeOnes) {
    SaveSystem* save = WakeWithCatalogues();
    // stored is written straight into the preferences, past the setters, which would refuse each
    // of these values.
    struct Case {
        const char* key;
        int32_t stored;
        std::function<int32_t(SaveSystem&)> get;
        int32_t expected;
    };
    // The rows probe the edges of each rule: values below a floor, negative indices, the first
    // index past the end (4) and the largest int, which must not slip through the range test.
    const std::vector<Case> cases = {
        {"CompletedLevel", 0, &SaveSystem::CompletedLevel, 1},
        {"CompletedLevel", -7, &SaveSystem::CompletedLevel, 1},
        {"TopScore", -1, &SaveSystem::TopScore, 0},
        {"CurrentMoney", -500, &SaveSystem::CurrentMoney, 0},
        {"CompletedChallengeIndex", -3, &SaveSystem::CompletedChallengeIndex, 0},
        {"LastCompletedChallengeDay", -20261229, &SaveSystem::LastCompletedChallengeDay, 0},
        {"SelectedRoadIndex", 4, &SaveSystem::SelectedRoadIndex, 0},
        {"SelectedRoadIndex", -1, &SaveSystem::SelectedRoadIndex, 0},
        {"SelectedSkinIndex", 2147483647, &SaveSystem::SelectedSkinIndex, 0},
        {"SelectedSkinIndex", -2, &SaveSystem::SelectedSkinIndex, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        Prefs().SetInt(c.key, c.stored);
        EXPECT_EQ(c.get(*save), c.expected);
        EXPECT_EQ(Prefs().GetInt(c.key), c.stored) << "reading must not change what is stored";
    }

    // Another kind of value under a key reads as the default.
    Prefs().SetString("CurrentMoney", "lots");
    EXPECT_EQ(save->CurrentMoney(), 0);
    Prefs().SetString("CompletedLevel", "ten");
    EXPECT_EQ(save->CompletedLevel(), 1);

    // Only a stored 1 means closed.
    for (int32_t stored : {2, 0, -1, 100}) {
        Prefs().SetInt("ClosedChestRoom", stored);
        EXPECT_FALSE(save->ClosedChestRoom()) << stored;
    }
}

// A write that would store a bad value is refused with an error, keeping what was there.
TEST_F(SaveSystemTest, BadWritesAreRefusedAndKeepTheSavedValue) {
    SaveSystem* save = WakeWithCatalogues();
    // Good values go in first, each different from its fallback, so the checks at the end can tell
    // a kept value from a reset one.
    save->SetCurrentMoney(300);
    save->SetCompletedLevel(5);
    save->SetSelectedRoadIndex(2);
    save->SetSelectedSkinIndex(1);
    save->SetTopScore(10);
    save->SetCompletedChallengeIndex(3);

    ::Test::LogCapture log;
    save->SetCurrentMoney(-1);
    save->SetCompletedLevel(0);
    save->SetTopScore(-10);
    save->SetCompletedChallengeIndex(-1);
    save->SetSelectedRoadIndex(4);
    save->SetSelectedRoadIndex(-1);
    save->SetSelectedSkinIndex(9);
    save->SetRoadPurchasedStatus(4, true);
    save->SetRoadPurchasedStatus(-1, true);
    save->SetSkinPurchasedStatus(7, true);
    // One error for each of the ten calls above, so no refusal is silent or reported twice.
    EXPECT_EQ(log.Count(Level::Error), 10);
    EXPECT_TRUE(log.Has(Level::Error, "Refused to save CurrentMoney = -1: it cannot be below 0"));
    EXPECT_TRUE(log.Has(Level::Error, "Refused to save SelectedRoadIndex = 4: no such catalogue entry"));
    EXPECT_TRUE(log.Has(Level::Error, "Refused to save the owned flag of road 4: no such catalogue entry"));

    EXPECT_EQ(save->CurrentMoney(), 300);
    EXPECT_EQ(save->CompletedLevel(), 5);
    EXPECT_EQ(save->TopScore(), 10);
    EXPECT_EQ(save->CompletedChallengeIndex(), 3);
    EXPECT_EQ(save->SelectedRoadIndex(), 2);
    EXPECT_EQ(save->SelectedSkinIndex(), 1);
    // A refused flag must not create a key either; "Roads_-1" is what the prefix and the index -1
    // would form.
    EXPECT_FALSE(Prefs().HasKey("Roads_4"));
    EXPECT_FALSE(Prefs().HasKey("Roads_-1"));
    EXPECT_FALSE(Prefs().HasKey("Skins_7"));
}

// An empty store is what a new player has: the getters fall back to their defaults, and only entry
// 0 is owned, because waking up writes it.
TEST_F(SaveSystemTest, FreshInstallOwnsTheFirstRoadAndSkin) {
    SaveSystem* save = WakeWithCatalogues();
    EXPECT_EQ(SaveSystem::Instance(), save);
    EXPECT_EQ(save->CompletedLevel(), 1);
    EXPECT_TRUE(save->ClosedChestRoom());
    EXPECT_EQ(save->CurrentMoney(), 0);
    EXPECT_EQ(Prefs().GetInt("Roads_0"), 1);
    EXPECT_EQ(Prefs().GetInt("Skins_0"), 1);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(roads->Roads[i].purchased, i == 0) << "road " << i;
        EXPECT_EQ(skins->Skins[i].purchased, i == 0) << "skin " << i;
    }
    // Only the first entry's flag is written at start-up; the others stay absent and read as not
    // owned.
    EXPECT_FALSE(Prefs().HasKey("Roads_1"));
    EXPECT_EQ(roads->SelectedRoadIndex, 0);
    EXPECT_EQ(skins->SelectedSkinIndex, 0);
    EXPECT_EQ(balls->TotalSelected, 0);
    EXPECT_TRUE(palette->DrumColors.empty());
}

// Waking up rebuilds every in-memory flag from the saved values, whatever the catalogues held.
TEST_F(SaveSystemTest, WakingUpRestoresTheCataloguesFromTheSavedValues) {
    Prefs().SetInt("Roads_2", 1);
    Prefs().SetInt("Roads_0", 0);  // the first road is always owned again
    Prefs().SetInt("Skins_1", 1);
    Prefs().SetInt("Skins_3", 5);  // only 1 means owned
    Prefs().SetInt("SelectedRoadIndex", 2);
    Prefs().SetInt("SelectedSkinIndex", 1);
    Prefs().SetString("SelectedPaintBalls", "3|0|");
    // Stale flags and a stale colour that the saved values do not back: each has to be gone after
    // waking up.
    roads->Roads[1].purchased = true;
    skins->Skins[2].purchased = true;
    balls->PaintBalls[7].Selected = true;
    palette->DrumColors = {Engine::Color::Blue()};

    SaveSystem* first = WakeWithCatalogues();
    EXPECT_EQ(SaveSystem::Instance(), first);
    // Road 0 is owned in spite of its stored 0, road 1 loses the stale flag and road 2 comes from
    // the store. Skin 3 stays unowned because its stored 5 is not 1.
    const std::vector<bool> ownedRoads = {true, false, true, false};
    const std::vector<bool> ownedSkins = {true, true, false, false};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(roads->Roads[i].purchased, ownedRoads[i]) << "road " << i;
        EXPECT_EQ(skins->Skins[i].purchased, ownedSkins[i]) << "skin " << i;
    }
    EXPECT_EQ(Prefs().GetInt("Roads_0"), 1);
    EXPECT_EQ(roads->SelectedRoadIndex, 2);
    EXPECT_EQ(skins->SelectedSkinIndex, 1);
    EXPECT_FALSE(balls->PaintBalls[7].Selected);
    EXPECT_TRUE(balls->PaintBalls[3].Selected);
    EXPECT_TRUE(balls->PaintBalls[0].Selected);
    // The order is that of the saved text, 3 before 0, not that of the catalogue.
    EXPECT_EQ(palette->DrumColors,
              (std::vector<Engine::Color>{balls->PaintBalls[3].MainColor, balls->PaintBalls[0].MainColor}));
    EXPECT_EQ(balls->TotalSelected, 2);

    // A selected index the catalogue no longer has falls back to the first entry, said once;
    // the stored value stays for a catalogue that may grow back.
    ::Test::LogCapture log;
    Prefs().SetInt("SelectedRoadIndex", 9);
    SaveSystem* second = WakeWithCatalogues();
    EXPECT_EQ(SaveSystem::Instance(), second);
    EXPECT_EQ(roads->SelectedRoadIndex, 0);
    EXPECT_EQ(skins->SelectedSkinIndex, 1);
    // Comparing the whole list also shows that the valid skin index caused no warning.
    EXPECT_EQ(
        log.Lines(Level::Warning),
        std::vector<std::string>{"Saved SelectedRoadIndex 9 names no catalogue entry; entry 0 is used"});
    EXPECT_EQ(Prefs().GetInt("SelectedRoadIndex"), 9);

    // Destroying the current instance leaves none: the component woken first does not become the
    // instance again.
    Engine::DestroyImmediate(second->Owner());
    EXPECT_EQ(SaveSystem::Instance(), nullptr);
}

TEST_F(SaveSystemTest, MissingCataloguesAreReportedNotFatal) {
    ::Test::LogCapture log;
    Prefs().SetString("SelectedPaintBalls", "1|2|");
    SaveSystem* save = Wake(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(SaveSystem::Instance(), save);
    EXPECT_TRUE(log.Has(Level::Error, "SaveSystem has no road catalogue: owned roads are not restored"));
    EXPECT_TRUE(log.Has(Level::Error, "SaveSystem has no skin catalogue: owned skins are not restored"));
    // The saved entries are answered as they are; with no catalogue none selects a ball.
    EXPECT_EQ(save->GetSelectedPaintBallList(), (SaveSystem::Selection{1, 2, -1, -1, -1}));
    // Even road 0 is refused without a catalogue, as there is no entry to set the flag on.
    save->SetRoadPurchasedStatus(0, true);
    EXPECT_FALSE(Prefs().HasKey("Roads_0"));

    // Empty catalogues break the rule that entry 0 exists: reported the same way.
    log.Clear();
    // The ball catalogue is empty as well, but that alone is no error, so the count is 2: one for
    // the roads and one for the skins.
    Wake(std::make_shared<RoadConfig>(), std::make_shared<SkinConfig>(), MakeBalls(0), palette);
    EXPECT_EQ(log.Count(Level::Error), 2);
}

// The catalogue holds 12 balls; entries are read from the first five parts only.
TEST_F(SaveSystemTest, ReadsTheSavedBallSelection) {
    SaveSystem* save = WakeWithCatalogues();
    struct Case {
        std::string saved;
        SaveSystem::Selection slots;
    };
    // 11 and 12 lie on either side of the catalogue's end: 11 selects the last ball, while 12 is
    // answered but selects none.
    const std::vector<Case> cases = {
        {"3|0|", {3, 0, -1, -1, -1}},
        {"", {-1, -1, -1, -1, -1}},
        {"0|1|2|3|4|5|6|", {0, 1, 2, 3, 4}},
        {"11|", {11, -1, -1, -1, -1}},
        {"12|1|40|", {12, 1, 40, -1, -1}},           // outside the catalogue: kept, selects nothing
        {"x|2||-4|+5|", {-1, 2, -1, -4, -1}},        // not a number (x, +5): an empty slot
        {"99999999999|7|3 |", {-1, 7, -1, -1, -1}},  // beyond int, trailing space
        {"5|5|", {5, 5, -1, -1, -1}},
        {"4", {4, -1, -1, -1, -1}},  // no trailing separator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("saved '" + c.saved + "'");
        for (PaintBallAsset& ball : balls->PaintBalls) ball.Selected = true;  // all stale
        Prefs().SetString("SelectedPaintBalls", c.saved);
        EXPECT_EQ(save->GetSelectedPaintBallList(), c.slots);

        // Works out the expected flags and colours from the slots. The vector keeps duplicates and
        // the set does not: for "5|5|" the palette holds two colours and TotalSelected is 2, yet
        // only one ball is flagged.
        std::vector<Engine::Color> colours;
        std::set<int32_t> selected;
        for (int32_t slot : c.slots) {
            if (slot < 0 || static_cast<size_t>(slot) >= balls->PaintBalls.size()) continue;
            colours.push_back(balls->PaintBalls[static_cast<size_t>(slot)].MainColor);
            selected.insert(slot);
        }
        EXPECT_EQ(palette->DrumColors, colours);
        EXPECT_EQ(balls->TotalSelected, static_cast<int32_t>(colours.size()));
        for (size_t i = 0; i < balls->PaintBalls.size(); ++i)
            EXPECT_EQ(balls->PaintBalls[i].Selected, selected.count(static_cast<int32_t>(i)) == 1)
                << "ball " << i;
        EXPECT_EQ(Prefs().GetString("SelectedPaintBalls"), c.saved) << "reading must not change the text";
    }
}

TEST_F(SaveSystemTest, TogglingABallEditsTheSavedText) {
    SaveSystem* save = WakeWithCatalogues();
    struct Case {
        std::string saved;
        size_t ball;
        bool selectedBefore;
        std::string expected;
    };
    // Removal has to match whole entries: taking out 1 must not touch 11, nor the other way round.
    // In "1|2|1|" both copies of 1 go, and a ball flagged as selected but absent from the text
    // leaves the text alone.
    const std::vector<Case> cases = {
        {"", 3, false, "3|"},          {"3|", 0, false, "3|0|"},
        {"11|1|4|", 1, true, "11|4|"}, {"1|11|", 11, true, "1|"},
        {"1|2|1|", 1, true, "2|"},     {"2|", 1, true, "2|"},  // deselecting a ball the text does not hold
        {"4|10|", 10, true, "4|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.saved + "' toggling " + std::to_string(c.ball));
        Prefs().SetString("SelectedPaintBalls", c.saved);
        // Emptied first, so a rebuild caused by the toggle would show up as new colours.
        palette->DrumColors.clear();
        PaintBallAsset& ball = balls->PaintBalls[c.ball];
        // Set by hand, since the flag and not the text decides the direction of the toggle.
        ball.Selected = c.selectedBefore;
        save->SetPaintBallSelectedState(ball);
        EXPECT_EQ(ball.Selected, !c.selectedBefore);
        EXPECT_EQ(Prefs().GetString("SelectedPaintBalls"), c.expected);
        EXPECT_TRUE(palette->DrumColors.empty()) << "the palette is rebuilt only on a read";
    }

    // A ball that is not in the catalogue (a copy) would save an entry naming no ball.
    ::Test::LogCapture log;
    Prefs().SetString("SelectedPaintBalls", "1|");
    // Has equal contents but another address, and the lookup goes by address.
    PaintBallAsset copy = balls->PaintBalls[2];
    save->SetPaintBallSelectedState(copy);
    EXPECT_FALSE(copy.Selected);
    EXPECT_EQ(Prefs().GetString("SelectedPaintBalls"), "1|");
    EXPECT_TRUE(log.Has(Level::Error,
                        "Refused to change the paint-ball selection: the ball is not in the catalogue"));
}

TEST_F(SaveSystemTest, ClearingTheSelectionKeepsFlagsUntilTheNextRead) {
    SaveSystem* save = WakeWithCatalogues();
    save->SetPaintBallSelectedState(balls->PaintBalls[2]);
    save->SetPaintBallSelectedState(balls->PaintBalls[5]);
    // This read also fills the palette, which the toggles leave alone; the check for two colours
    // after the clearing relies on it.
    EXPECT_EQ(save->GetSelectedPaintBallList(), (SaveSystem::Selection{2, 5, -1, -1, -1}));

    save->ClearPaintBalls();
    EXPECT_TRUE(Prefs().HasKey("SelectedPaintBalls"));
    EXPECT_EQ(Prefs().GetString("SelectedPaintBalls", "absent"), "");
    EXPECT_TRUE(balls->PaintBalls[2].Selected);
    // No read has happened since the clearing, so flags and colours still show the old selection.
    EXPECT_EQ(palette->DrumColors.size(), 2u);

    EXPECT_EQ(save->GetSelectedPaintBallList(), (SaveSystem::Selection{-1, -1, -1, -1, -1}));
    EXPECT_FALSE(balls->PaintBalls[2].Selected);
    EXPECT_TRUE(palette->DrumColors.empty());
    EXPECT_EQ(balls->TotalSelected, 0);
}

// The owned flags go to the store and to the catalogue entry together.
TEST_F(SaveSystemTest, OwnedFlagsAreSavedAndSetTogether) {
    SaveSystem* save = WakeWithCatalogues();
    save->SetRoadPurchasedStatus(3, true);
    save->SetSkinPurchasedStatus(2, true);
    EXPECT_EQ(Prefs().GetInt("Roads_3"), 1);
    EXPECT_TRUE(roads->Roads[3].purchased);
    EXPECT_EQ(Prefs().GetInt("Skins_2"), 1);
    EXPECT_TRUE(skins->Skins[2].purchased);
    // Giving up ownership stores a 0 and does not remove the key, which the fallback of -1 would
    // reveal.
    save->SetRoadPurchasedStatus(3, false);
    EXPECT_EQ(Prefs().GetInt("Roads_3", -1), 0);
    EXPECT_FALSE(roads->Roads[3].purchased);

    // They outlive the catalogues' memory: a new scene start restores them.
    roads->Roads[3].purchased = true;
    skins->Skins[2].purchased = false;
    // Both flags set above contradict the store, and the wake-up has to take the store's side:
    // road 3 has a stored 0, skin 2 a stored 1.
    WakeWithCatalogues();
    EXPECT_FALSE(roads->Roads[3].purchased);
    EXPECT_TRUE(skins->Skins[2].purchased);
}

}  // namespace
}  // namespace GameTesting
