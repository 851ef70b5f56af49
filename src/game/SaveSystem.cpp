/*
 * Reads and writes the player's progress as entries of the default preferences store and mirrors
 * part of it into the catalogues' in-memory flags. The numeric setters go through helpers that
 * check the value, log a refusal and save at once; the getters correct a bad stored value in their
 * answer and leave the store as it is. Awake publishes the instance and then restores balls, roads
 * and skins, so the catalogues have to be assigned before it runs.
 */
#include "game/SaveSystem.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "game/SaveKeys.h"
#include "platform/log/Log.h"
#include "platform/prefs/Store.h"
#include "platform/reflect/FieldVisitor.h"

Engine::WeakHandle<SaveSystem> SaveSystem::instance_;

namespace {

Engine::Prefs::Store& Prefs() {
    return Engine::Prefs::Store::Default();
}

// Progress is written rarely (a purchase, a level's end) and must survive a crash, so each
// write is saved at once rather than when the store is closed.
void SaveInt(const std::string& key, int32_t value) {
    Prefs().SetInt(key, value);
    Prefs().Save();
}

void SaveString(const std::string& key, std::string_view value) {
    Prefs().SetString(key, value);
    Prefs().Save();
}

// A count that cannot go below `floor`: reads below it answer the floor, writes below it are
// refused so a caller's mistake never reaches the player's progress.
int32_t ReadAtLeast(const char* key, int32_t fallback, int32_t floor) {
    // The fallback covers an absent key, the max a stored value that is too low: with floor 1, a
    // stored -7 reads as 1 while the store keeps -7.
    return std::max(Prefs().GetInt(key, fallback), floor);
}

void WriteAtLeast(const char* key, int32_t value, int32_t floor) {
    if (value < floor) {
        Engine::Log::Error(std::string("Refused to save ") + key + " = " + std::to_string(value) +
                           ": it cannot be below " + std::to_string(floor));
        return;
    }
    SaveInt(key, value);
}

// The stored index when it names an entry of a catalogue of `size` entries, else 0. Without
// a catalogue only a negative index is known to be wrong.
int32_t ReadIndex(const char* key, bool hasCatalogue, size_t size) {
    const int32_t stored = Prefs().GetInt(key, 0);
    if (stored < 0) return 0;
    // Negative values have already returned, so the cast cannot wrap. With 4 entries a stored 4
    // gives 0 and a stored 3 is kept.
    if (hasCatalogue && static_cast<size_t>(stored) >= size) return 0;
    return stored;
}

bool WriteIndex(const char* key, int32_t index, bool hasCatalogue, size_t size) {
    if (index < 0 || (hasCatalogue && static_cast<size_t>(index) >= size)) {
        Engine::Log::Error(std::string("Refused to save ") + key + " = " + std::to_string(index) +
                           ": no such catalogue entry");
        return false;
    }
    SaveInt(key, index);
    return true;
}

// Needs the catalogue, since the flag is kept in two places: the store, under prefix plus index
// such as Roads_2, and the entry's purchased field. The checks come before either is touched, so a
// refusal changes neither.
template <class Item>
void WriteOwned(const char* prefix, const char* what, std::vector<Item>* items, int32_t index,
                bool purchased) {
    if (items == nullptr || index < 0 || static_cast<size_t>(index) >= items->size()) {
        Engine::Log::Error(std::string("Refused to save the owned flag of ") + what + " " +
                           std::to_string(index) + ": no such catalogue entry");
        return;
    }
    SaveInt(prefix + std::to_string(index), purchased ? 1 : 0);
    (*items)[static_cast<size_t>(index)].purchased = purchased;
}

// Splits the saved selection at its separators: "3|0|" is {"3", "0", ""}.
std::vector<std::string_view> SplitSelection(std::string_view text) {
    // The result has one part more than the text has separators, so an empty text gives one empty
    // part. The parts are views into the caller's text, which must outlive them unchanged.
    std::vector<std::string_view> parts;
    size_t begin = 0;
    for (;;) {
        const size_t end = text.find('|', begin);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(begin));
            return parts;
        }
        parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

// A selection entry as a number; false for anything that is not a whole decimal int.
bool ParseEntry(std::string_view entry, int32_t& value) {
    if (entry.empty()) return false;
    const char* first = entry.data();
    const char* last = first + entry.size();
    // from_chars skips no spaces and takes no plus sign, so "+5" fails, and 99999999999 gives a
    // range error. Demanding that the end be reached turns down "3 ", where parsing stops at the
    // space. A minus is accepted: "-4" gives -4.
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

// Says once, at scene start, that a saved selection is being read as the first entry.
void WarnIfReplaced(const char* key, int32_t used) {
    const int32_t stored = Prefs().GetInt(key, 0);
    if (stored != used) {
        Engine::Log::Warning(std::string("Saved ") + key + " " + std::to_string(stored) +
                             " names no catalogue entry; entry " + std::to_string(used) + " is used");
    }
}

}  // namespace

int32_t SaveSystem::CompletedLevel() const {
    return ReadAtLeast(SaveKeys::COMPLETED_LEVEL, 1, 1);
}
void SaveSystem::SetCompletedLevel(int32_t level) {
    WriteAtLeast(SaveKeys::COMPLETED_LEVEL, level, 1);
}

int32_t SaveSystem::TopScore() const {
    return ReadAtLeast(SaveKeys::TOP_SCORE, 0, 0);
}
void SaveSystem::SetTopScore(int32_t score) {
    WriteAtLeast(SaveKeys::TOP_SCORE, score, 0);
}

int32_t SaveSystem::CurrentMoney() const {
    return ReadAtLeast(SaveKeys::CURRENT_MONEY, 0, 0);
}
void SaveSystem::SetCurrentMoney(int32_t money) {
    WriteAtLeast(SaveKeys::CURRENT_MONEY, money, 0);
}

bool SaveSystem::ClosedChestRoom() const {
    return Prefs().GetInt(SaveKeys::CLOSED_CHEST_ROOM, 1) == 1;
}
void SaveSystem::SetClosedChestRoom(bool closed) {
    SaveInt(SaveKeys::CLOSED_CHEST_ROOM, closed ? 1 : 0);
}

int32_t SaveSystem::CompletedChallengeIndex() const {
    return ReadAtLeast(SaveKeys::COMPLETED_CHALLENGE_INDEX, 0, 0);
}
void SaveSystem::SetCompletedChallengeIndex(int32_t index) {
    WriteAtLeast(SaveKeys::COMPLETED_CHALLENGE_INDEX, index, 0);
}

int32_t SaveSystem::LastCompletedChallengeDay() const {
    return ReadAtLeast(SaveKeys::LAST_COMPLETED_CHALLENGE_DAY, 0, 0);
}
void SaveSystem::SetLastCompletedChallengeDay(int32_t day) {
    WriteAtLeast(SaveKeys::LAST_COMPLETED_CHALLENGE_DAY, day, 0);
}

int32_t SaveSystem::SelectedRoadIndex() const {
    // The flag keeps a missing catalogue apart from an empty one: both have size 0, but only the
    // empty one turns each stored index into 0.
    return ReadIndex(SaveKeys::SELECTED_ROAD_INDEX, RoadConfig != nullptr,
                     RoadConfig ? RoadConfig->Roads.size() : 0);
}
void SaveSystem::SetSelectedRoadIndex(int32_t index) {
    WriteIndex(SaveKeys::SELECTED_ROAD_INDEX, index, RoadConfig != nullptr,
               RoadConfig ? RoadConfig->Roads.size() : 0);
}

int32_t SaveSystem::SelectedSkinIndex() const {
    return ReadIndex(SaveKeys::SELECTED_SKIN_INDEX, SkinConfig != nullptr,
                     SkinConfig ? SkinConfig->Skins.size() : 0);
}
void SaveSystem::SetSelectedSkinIndex(int32_t index) {
    WriteIndex(SaveKeys::SELECTED_SKIN_INDEX, index, SkinConfig != nullptr,
               SkinConfig ? SkinConfig->Skins.size() : 0);
}

void SaveSystem::SetRoadPurchasedStatus(int32_t roadID, bool purchased) {
    WriteOwned(SaveKeys::ROAD_PREFIX, "road", RoadConfig ? &RoadConfig->Roads : nullptr, roadID, purchased);
}

void SaveSystem::SetSkinPurchasedStatus(int32_t skinIndex, bool purchased) {
    WriteOwned(SaveKeys::SKIN_PREFIX, "skin", SkinConfig ? &SkinConfig->Skins : nullptr, skinIndex,
               purchased);
}

void SaveSystem::ClearPaintBalls() {
    SaveString(SaveKeys::SELECTED_PAINT_BALLS, "");
}

SaveSystem::Selection SaveSystem::GetSelectedPaintBallList() {
    // Takes the place of a missing catalogue, so the code below needs no null case: each index is
    // then out of range and selects nothing.
    std::vector<PaintBallAsset> none;
    std::vector<PaintBallAsset>& balls = PaintBallConfig ? PaintBallConfig->PaintBalls : none;
    // Old flags go first; otherwise a ball dropped from the saved text would stay selected.
    for (PaintBallAsset& ball : balls) ball.Selected = false;
    const std::string text = Prefs().GetString(SaveKeys::SELECTED_PAINT_BALLS, "");
    if (NormalColorPalette) NormalColorPalette->DrumColors.clear();

    Selection selection;
    selection.fill(-1);
    const std::vector<std::string_view> parts = SplitSelection(text);
    int32_t count = 0;
    // Parts beyond the fifth are ignored, and the empty one behind a trailing separator leaves its
    // slot at -1: "3|0|" splits into 3, 0 and empty and gives {3, 0, -1, -1, -1}.
    for (size_t i = 0; i < selection.size() && i < parts.size(); ++i) {
        int32_t index = -1;
        // An entry that is not a number (or does not fit an int) reads as an empty slot. A number
        // outside the catalogue stays in the answer but selects nothing: readers check the range.
        if (!ParseEntry(parts[i], index)) continue;
        selection[i] = index;
        if (index < 0 || static_cast<size_t>(index) >= balls.size()) continue;
        PaintBallAsset& ball = balls[static_cast<size_t>(index)];
        ball.Selected = true;
        if (NormalColorPalette) NormalColorPalette->DrumColors.push_back(ball.MainColor);
        // Counts slots, not distinct balls: "5|5|" gives 2 and puts that colour in the palette
        // twice.
        ++count;
    }
    if (PaintBallConfig) PaintBallConfig->TotalSelected = count;
    return selection;
}

void SaveSystem::SetPaintBallSelectedState(PaintBallAsset& ball) {
    int32_t position = -1;
    if (PaintBallConfig) {
        auto& balls = PaintBallConfig->PaintBalls;
        for (size_t i = 0; i < balls.size(); ++i) {
            if (&balls[i] == &ball) position = static_cast<int32_t>(i);
        }
    }
    if (position < 0) {
        // Saving it would put an entry naming no ball into the selection.
        Engine::Log::Error("Refused to change the paint-ball selection: the ball is not in the catalogue");
        return;
    }
    // The in-memory flag, not the text, decides between adding and removing, so it has to be
    // current. After ClearPaintBalls the flags stay set until the next read, and a toggle before
    // that read removes instead of adding.
    ball.Selected = !ball.Selected;
    const std::string entry = std::to_string(position);
    std::string text = Prefs().GetString(SaveKeys::SELECTED_PAINT_BALLS, "");
    if (ball.Selected) {
        // The separator ends an entry, so the next one can simply be appended: "3|" becomes
        // "3|0|".
        text += entry + "|";
    } else {
        // Whole parts are compared, so removing 1 from "11|1|4|" leaves "11|4|" and does not touch
        // the 11. Repeated entries of the ball all go.
        const std::vector<std::string_view> parts = SplitSelection(text);
        std::string kept;
        for (size_t i = 0; i < parts.size(); ++i) {
            // The last part is the text behind the final separator, often empty. Adding a
            // separator after it would leave an extra empty slot in the saved text.
            const bool last = i + 1 == parts.size();
            if (parts[i] == entry) continue;
            kept.append(parts[i]);
            if (!last) kept.push_back('|');
        }
        // The views in parts point into text, so it may be replaced only after the loop.
        text = std::move(kept);
    }
    SaveString(SaveKeys::SELECTED_PAINT_BALLS, text);
}

void SaveSystem::Awake() {
    instance_ = WeakAs<SaveSystem>();
    GetSelectedPaintBallList();
    RestoreRoads();
    RestoreSkins();
}

void SaveSystem::RestoreRoads() {
    // An empty catalogue is turned away too, because entry 0 is used below.
    if (!RoadConfig || RoadConfig->Roads.empty()) {
        Engine::Log::Error("SaveSystem has no road catalogue: owned roads are not restored");
        return;
    }
    RoadConfig->SelectedRoadIndex = SelectedRoadIndex();
    WarnIfReplaced(SaveKeys::SELECTED_ROAD_INDEX, RoadConfig->SelectedRoadIndex);
    auto& roads = RoadConfig->Roads;
    for (size_t i = 0; i < roads.size(); ++i) {
        roads[i].purchased = Prefs().GetInt(SaveKeys::ROAD_PREFIX + std::to_string(i), 0) == 1;
    }
    // Entry 0 has to be owned by every player. The write is skipped when the flag is already
    // there, which spares a disk save at each start.
    if (!roads[0].purchased) SetRoadPurchasedStatus(0, true);
}

void SaveSystem::RestoreSkins() {
    if (!SkinConfig || SkinConfig->Skins.empty()) {
        Engine::Log::Error("SaveSystem has no skin catalogue: owned skins are not restored");
        return;
    }
    SkinConfig->SelectedSkinIndex = SelectedSkinIndex();
    WarnIfReplaced(SaveKeys::SELECTED_SKIN_INDEX, SkinConfig->SelectedSkinIndex);
    auto& skins = SkinConfig->Skins;
    for (size_t i = 0; i < skins.size(); ++i) {
        skins[i].purchased = Prefs().GetInt(SaveKeys::SKIN_PREFIX + std::to_string(i), 0) == 1;
    }
    if (!skins[0].purchased) SetSkinPurchasedStatus(0, true);
}

void SaveSystem::OnDestroy() {
    // A component woken later may have taken the handle over, and destroying an older one must not
    // clear it.
    if (instance_.Get() == this) instance_ = {};
}

void SaveSystem::VisitFields(Engine::Reflect::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("RoadConfig", RoadConfig);
    v.Field("SkinConfig", SkinConfig);
    v.Field("PaintBallConfig", PaintBallConfig);
    v.Field("NormalColorPalette", NormalColorPalette);
}
