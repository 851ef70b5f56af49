#pragma once
// The preferences keys of the game's saved progress. They are the stored data's names: never
// rename one, or every player's progress under it is lost.

namespace SaveKeys {

inline constexpr const char* COMPLETED_LEVEL = "CompletedLevel";
inline constexpr const char* TOP_SCORE = "TopScore";
inline constexpr const char* CURRENT_MONEY = "CurrentMoney";
inline constexpr const char* CLOSED_CHEST_ROOM = "ClosedChestRoom";
inline constexpr const char* COMPLETED_CHALLENGE_INDEX = "CompletedChallengeIndex";
inline constexpr const char* LAST_COMPLETED_CHALLENGE_DAY = "LastCompletedChallengeDay";
inline constexpr const char* SELECTED_ROAD_INDEX = "SelectedRoadIndex";
inline constexpr const char* SELECTED_SKIN_INDEX = "SelectedSkinIndex";
inline constexpr const char* SELECTED_PAINT_BALLS = "SelectedPaintBalls";
// Followed by the catalogue index in decimal.
inline constexpr const char* ROAD_PREFIX = "Roads_";
inline constexpr const char* SKIN_PREFIX = "Skins_";

}  // namespace SaveKeys
