#pragma once
// The game's saved progress and the owner of its item catalogues, reached through Instance().
//
// Every saved value is one entry of the preferences store, read and written on each access
// (no cache); every write is saved to disk at once, so a crash loses no progress. The catalogues' owned and
// selected flags live in memory and are rebuilt from the saved values when the component wakes up.
//
// Stored values are outside input (a store file can be edited or damaged), so reads never
// trust them: counts below their floor read as the floor, selected indices that name no
// catalogue entry read as entry 0, and selection entries that name no ball read as empty.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/ColorPaletteConfig.h"
#include "game/PaintBallConfig.h"
#include "game/RoadConfig.h"
#include "game/SkinConfig.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakHandle.h"

class SaveSystem : public Engine::Behaviour {
public:
    static constexpr int SELECTION_SLOTS = 5;
    using Selection = std::array<int32_t, SELECTION_SLOTS>;

    // The component woken up last, or null once it is destroyed.
    static SaveSystem* Instance() { return instance_.Get(); }

    std::shared_ptr<::RoadConfig> RoadConfig;
    std::shared_ptr<::SkinConfig> SkinConfig;
    std::shared_ptr<::PaintBallConfig> PaintBallConfig;
    // The palette the player's balls take their colours from.
    std::shared_ptr<ColorPaletteConfig> NormalColorPalette;

    // The number of the level being played; at least 1.
    int32_t CompletedLevel() const;
    void SetCompletedLevel(int32_t level);
    int32_t TopScore() const;
    void SetTopScore(int32_t score);
    // The game's own coins; never negative.
    int32_t CurrentMoney() const;
    void SetCurrentMoney(int32_t money);
    // Stored as 1 or 0; true exactly when the stored value is 1.
    bool ClosedChestRoom() const;
    void SetClosedChestRoom(bool closed);
    int32_t CompletedChallengeIndex() const;
    void SetCompletedChallengeIndex(int32_t index);
    int32_t LastCompletedChallengeDay() const;
    void SetLastCompletedChallengeDay(int32_t day);
    // An index into RoadConfig->Roads; a stored value outside the catalogue reads as 0, and
    // setting one is refused (logged).
    int32_t SelectedRoadIndex() const;
    void SetSelectedRoadIndex(int32_t index);
    // The same for SkinConfig->Skins.
    int32_t SelectedSkinIndex() const;
    void SetSelectedSkinIndex(int32_t index);

    // Stores the owned flag and sets it on the catalogue entry; an index outside the catalogue
    // is refused (logged) and stores nothing.
    void SetRoadPurchasedStatus(int32_t roadID, bool purchased);
    void SetSkinPurchasedStatus(int32_t skinIndex, bool purchased);

    // Forgets the ball selection; the balls' Selected flags stay until the next read.
    void ClearPaintBalls();
    // Reads the saved selection: marks the selected balls, refills NormalColorPalette's
    // DrumColors with their colours in selection order and sets TotalSelected. Answers the
    // first five entries as saved: -1 for an empty slot (or one that is not a number); a
    // number outside the catalogue is answered as it is but selects nothing.
    Selection GetSelectedPaintBallList();
    // Toggles one ball of PaintBallConfig->PaintBalls (found by identity) in the saved
    // selection. A ball from elsewhere is refused (logged). The palette is not rebuilt.
    void SetPaintBallSelectedState(PaintBallAsset& ball);

    void VisitFields(Engine::Reflect::FieldVisitor& v) override;

private:
    // Publishes the instance, then restores the ball selection, the roads and the skins.
    void Awake() override;
    void OnDestroy() override;
    void RestoreRoads();
    void RestoreSkins();

    static Engine::WeakHandle<SaveSystem> instance_;
};
